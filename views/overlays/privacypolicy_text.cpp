/*
 * Turns one of two fixed tables, English or German, into the list of titles and bodies that the
 * policy overlay draws from top to bottom. A raw entry holds a kind for the look of its title and
 * texts with markers in braces. The chosen table runs through a template that derives the maker's
 * short name once and then fills the markers entry by entry. Nothing is cached: each call builds
 * the strings anew from the names passed in, so the result belongs to the caller and depends on no
 * earlier call.
 */
#include "views/overlays/privacypolicy_text.h"

#include <QUrl>

namespace views {

namespace {

// One entry before its markers are filled. It holds plain pointers to string literals, so the
// tables themselves own nothing; QStrings are made only when the policy is asked for.
struct RawEntry {
    // Passed on unchanged. In privacypolicy.cpp it selects the title's font, size and colour: 1
    // heads the policy, 2 a section, 3 a point inside a section, and 4 is the date line. Kinds 3
    // and 4 also move closer to the body above them.
    int kind;
    // None of the titles holds a marker, but they go through fill as well, so one would work here.
    const char* title;
    // An empty string means there is no body, as in the first entry of both tables; layoutText
    // then draws nothing and adds no gap for it.
    const char* body;
};

// {app}, {website}, {site} and {icons} are replaced by the configured names; addresses are
// shown without their scheme, which would only break the line.
const RawEntry kEnglish[] = {
    {1, "MOBILE APP PRIVACY POLICY", ""},
    {4, "Last updated: 2 June 2014",
     "This policy explains which information the {app} app keeps on your device, which "
     "information it sends over the internet, to whom, and why. {app} is made by the makers "
     "of {site}. Please read it carefully; by tapping \"I agree\" you accept it. You only need "
     "to do this once."},
    {2, "1 Who is responsible",
     "Responsible for the processing of your information is the maker of {app}, reachable "
     "through the contact page of its website {website}. The app gives a quick search "
     "marketing profile of the web domains you enter; it needs no more information about you "
     "than described below."},
    {2, "2 What the app stores on your device",
     "The app keeps three kinds of files on your device. None of them leaves the device "
     "unless you back up your device yourself."},
    {3, "2.1 The settings file",
     "An encrypted file in the app's documents folder. It holds: the country you chose for "
     "the analyses; whether you are registered and whether a registration still awaits your "
     "confirmation; the e-mail address of your account; whether you have accepted this "
     "policy; whether you have rated the app and how many analyses you have started since "
     "(so that the rating prompt is not shown too often); the version of an update notice "
     "you dismissed; and two internal values of the app. Your password is never stored."},
    {3, "2.2 The bookmarks file",
     "A plain list of the domains you bookmarked, in the app's documents folder. It starts "
     "with one entry, the maker's own domain, and changes only when you add or delete a "
     "bookmark."},
    {3, "2.3 Site icons",
     "The small icons of the domains you analyse are kept in the app's temporary folder. "
     "They are replaced by the next analysis, and the system may delete them at any time."},
    {2, "3 What the app sends to our web API",
     "All figures come from the maker's web API. The app talks to it only over an encrypted "
     "connection (HTTPS), and only when you use a function that needs it."},
    {2, "3.1 Analyses",
     "When you start an analysis, the app sends the domain or the two domains you typed, the "
     "country you chose and the date of the request, together with the app's access token. "
     "The access token identifies the app, not you. For a registered user the app asks for a "
     "longer history and longer lists; these requests do not name you either."},
    {2, "3.2 Your account",
     "Registration sends the e-mail address you enter. Logging in sends the e-mail address "
     "and a digest (MD5) of your password; the password itself is kept in memory only while "
     "the app runs and never leaves your device. Resetting a password sends the e-mail "
     "address. We use the address only to run your account and to send you the mails the "
     "account needs (confirmation and password reset)."},
    {2, "3.3 Updates and the winners and losers list",
     "When the home screen opens, the app asks the web API for the newest version of the "
     "app, so that it can tell you about an update. The list of the week's winners and "
     "losers sends only the country you chose."},
    {2, "3.4 Server records",
     "Like every web server, ours records the time of each request, the address it came "
     "from (IP address) and what was asked. We use these records only to keep the service "
     "running and secure, and delete them after 30 days. We do not combine them with other "
     "information and do not sell or pass them on."},
    {2, "4 Site icons from a third party",
     "To show the icon of a domain you analyse, the app sends that domain to a site-icon "
     "service of a third party ({icons}). That service also sees your device's IP address; "
     "its own privacy policy applies. No other information is sent to it."},
    {2, "5 Links to other services",
     "Some buttons and links leave the app: the maker's website and blog and the terms page "
     "open in your browser, the store page and the rating prompt open in the app store, and "
     "the social pages of the maker open in the browser or in the app of that network. "
     "Sharing the app uses your device's share sheet. What you do there is subject to the "
     "privacy policies of those services; the app receives nothing back from them."},
    {2, "6 No tracking, no advertising",
     "The app contains no advertising and no analytics or tracking tools. It does not read "
     "your location, contacts, photos or device identifiers, and it does not build a profile "
     "of you."},
    {2, "7 Your rights",
     "You may ask us at any time which information about you we hold, have it corrected, "
     "and have your account and its e-mail address deleted. Write to us through the contact "
     "page of {website}. You can delete everything the app keeps on your device by removing "
     "the app; signing out on the home screen removes your account state from the settings "
     "file."},
    {2, "8 Children",
     "The app is meant for people who work on websites. It is not directed at children, and "
     "we do not knowingly keep information about children under 16."},
    {2, "9 Changes to this policy",
     "When the app or the law changes, we may update this policy. The current version is "
     "always shown here, with the date of its last update at the top."},
    {2, "10 Contact",
     "Questions about this policy and about your information are welcome through the "
     "contact page of {website}."},
};

const RawEntry kGerman[] = {
    {1, "MOBILE APP DATENSCHUTZRICHTLINIE", ""},
    {4, "Stand: 2. Juni 2014",
     "Diese Richtlinie erklärt, welche Informationen die App {app} auf Ihrem Gerät speichert, "
     "welche Informationen sie über das Internet sendet, an wen und wozu. {app} wird von den "
     "Machern von {site} entwickelt. Bitte lesen Sie sie sorgfältig; mit \"I agree\" stimmen "
     "Sie ihr zu. Das ist nur einmal nötig."},
    {2, "1 Verantwortliche Stelle",
     "Verantwortlich für die Verarbeitung Ihrer Informationen ist der Hersteller von {app}, "
     "erreichbar über die Kontaktseite seiner Website {website}. Die App zeigt ein kurzes "
     "Suchmarketing-Profil der Domains, die Sie eingeben; dazu braucht sie nicht mehr "
     "Informationen über Sie als unten beschrieben."},
    {2, "2 Was die App auf Ihrem Gerät speichert",
     "Die App legt drei Arten von Dateien auf Ihrem Gerät ab. Keine davon verlässt das "
     "Gerät, außer Sie sichern Ihr Gerät selbst."},
    {3, "2.1 Die Einstellungsdatei",
     "Eine verschlüsselte Datei im Dokumentenordner der App. Sie enthält: das Land, das Sie "
     "für die Analysen gewählt haben; ob Sie registriert sind und ob eine Registrierung noch "
     "auf Ihre Bestätigung wartet; die E-Mail-Adresse Ihres Kontos; ob Sie dieser Richtlinie "
     "zugestimmt haben; ob Sie die App bewertet haben und wie viele Analysen Sie seitdem "
     "gestartet haben (damit die Bitte um eine Bewertung nicht zu oft erscheint); die "
     "Version eines Update-Hinweises, den Sie geschlossen haben; sowie zwei interne Werte der "
     "App. Ihr Passwort wird nie gespeichert."},
    {3, "2.2 Die Lesezeichendatei",
     "Eine einfache Liste der Domains, die Sie als Lesezeichen gespeichert haben, im "
     "Dokumentenordner der App. Sie beginnt mit einem Eintrag, der Domain des Herstellers, "
     "und ändert sich nur, wenn Sie ein Lesezeichen hinzufügen oder löschen."},
    {3, "2.3 Website-Symbole",
     "Die kleinen Symbole der analysierten Domains liegen im temporären Ordner der App. Sie "
     "werden bei der nächsten Analyse ersetzt, und das System kann sie jederzeit löschen."},
    {2, "3 Was die App an unsere Web-Schnittstelle sendet",
     "Alle Kennzahlen stammen von der Web-Schnittstelle des Herstellers. Die App spricht mit "
     "ihr nur über eine verschlüsselte Verbindung (HTTPS) und nur, wenn Sie eine Funktion "
     "nutzen, die sie braucht."},
    {2, "3.1 Analysen",
     "Wenn Sie eine Analyse starten, sendet die App die eingegebene Domain oder die beiden "
     "Domains, das gewählte Land und das Datum der Anfrage, zusammen mit dem Zugangsschlüssel "
     "der App. Der Zugangsschlüssel kennzeichnet die App, nicht Sie. Für registrierte Nutzer "
     "fragt die App einen längeren Verlauf und längere Listen ab; auch diese Anfragen nennen "
     "Sie nicht."},
    {2, "3.2 Ihr Konto",
     "Die Registrierung sendet die eingegebene E-Mail-Adresse. Die Anmeldung sendet die "
     "E-Mail-Adresse und eine Prüfsumme (MD5) Ihres Passworts; das Passwort selbst bleibt nur "
     "im Arbeitsspeicher, solange die App läuft, und verlässt Ihr Gerät nie. Das Zurücksetzen "
     "eines Passworts sendet die E-Mail-Adresse. Wir verwenden die Adresse nur, um Ihr Konto "
     "zu führen und Ihnen die dafür nötigen E-Mails zu senden (Bestätigung und Zurücksetzen "
     "des Passworts)."},
    {2, "3.3 Updates und die Liste der Gewinner und Verlierer",
     "Wenn der Startbildschirm erscheint, fragt die App die Web-Schnittstelle nach der "
     "neuesten Version der App, um Sie auf ein Update hinweisen zu können. Die Liste der "
     "Gewinner und Verlierer der Woche sendet nur das gewählte Land."},
    {2, "3.4 Server-Protokolle",
     "Wie jeder Webserver protokolliert auch unserer die Zeit jeder Anfrage, die Adresse, von "
     "der sie kam (IP-Adresse), und was gefragt wurde. Wir nutzen diese Protokolle nur, um "
     "den Dienst zu betreiben und zu schützen, und löschen sie nach 30 Tagen. Wir verknüpfen "
     "sie nicht mit anderen Informationen und geben sie nicht weiter."},
    {2, "4 Website-Symbole von einem Drittanbieter",
     "Um das Symbol einer analysierten Domain anzuzeigen, sendet die App diese Domain an den "
     "Symboldienst eines Drittanbieters ({icons}). Dieser Dienst sieht auch die IP-Adresse "
     "Ihres Geräts; es gilt seine eigene Datenschutzerklärung. Andere Informationen erhält er "
     "nicht."},
    {2, "5 Links zu anderen Diensten",
     "Einige Schaltflächen und Links führen aus der App hinaus: Website, Blog und "
     "Nutzungsbedingungen des Herstellers öffnen sich im Browser, die Store-Seite und die "
     "Bewertung im App Store, die Seiten des Herstellers in sozialen Netzwerken im Browser "
     "oder in der App des Netzwerks. Das Teilen der App nutzt das Teilen-Menü Ihres Geräts. "
     "Was Sie dort tun, unterliegt den Datenschutzerklärungen dieser Dienste; die App erhält "
     "von ihnen nichts zurück."},
    {2, "6 Kein Tracking, keine Werbung",
     "Die App enthält keine Werbung und keine Analyse- oder Tracking-Werkzeuge. Sie liest "
     "weder Ihren Standort noch Kontakte, Fotos oder Gerätekennungen und erstellt kein Profil "
     "von Ihnen."},
    {2, "7 Ihre Rechte",
     "Sie können jederzeit Auskunft darüber verlangen, welche Informationen wir über Sie "
     "speichern, sie berichtigen und Ihr Konto samt E-Mail-Adresse löschen lassen. Schreiben "
     "Sie uns über die Kontaktseite von {website}. Alles, was die App auf Ihrem Gerät "
     "speichert, löschen Sie, indem Sie die App entfernen; die Abmeldung auf dem "
     "Startbildschirm entfernt Ihren Kontostatus aus der Einstellungsdatei."},
    {2, "8 Kinder",
     "Die App richtet sich an Menschen, die an Websites arbeiten, nicht an Kinder. Wir "
     "speichern nicht wissentlich Informationen über Kinder unter 16 Jahren."},
    {2, "9 Änderungen dieser Richtlinie",
     "Wenn sich die App oder die Rechtslage ändert, können wir diese Richtlinie anpassen. "
     "Hier steht stets die aktuelle Fassung, oben mit dem Datum ihrer letzten Änderung."},
    {2, "10 Kontakt",
     "Fragen zu dieser Richtlinie und zu Ihren Informationen beantworten wir gern über die "
     "Kontaktseite von {website}."},
};

QString withoutScheme(const QString& address)
{
    const QUrl url(address);
    // QUrl reads a bare name without a scheme as a path and leaves the host empty. Such an address
    // has no scheme to remove and comes back untouched.
    if (url.host().isEmpty())
        return address;
    // A path after a host brings its own leading slash, so the two join without a separator.
    QString shown = url.host() + url.path();
    // Removes one slash at most. It would otherwise stand right before the full stop or bracket
    // that follows the marker in the texts.
    if (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

// Puts the names into one title or body. Each replace covers all occurrences, so the {app} that
// stands twice in the English opening text is filled twice, and a marker that does not occur is
// passed over. A marker without a line here would reach the screen with its braces. The short name
// is handed in because it is the same for every entry.
QString fill(const char* raw, const PolicyNames& names, const QString& site)
{
    // The literals are UTF-8; read as Latin-1, each umlaut would turn into two wrong characters.
    QString s = QString::fromUtf8(raw);
    // The four steps work on the same string one after the other, so a later one also sees what an
    // earlier one put in. Their order is free as long as no configured name contains a marker
    // itself.
    s.replace(QLatin1String("{app}"), names.app);
    s.replace(QLatin1String("{website}"), withoutScheme(names.website));
    // The opening brace belongs to the pattern, so this cannot hit the tail of {website}.
    s.replace(QLatin1String("{site}"), site);
    s.replace(QLatin1String("{icons}"), withoutScheme(names.iconHost));
    return s;
}

// Takes the table by reference to the array so that its length N is known at compile time; a
// pointer would lose it. The short name is settled before the loop because any entry may need it.
// Entries keep their table order, which is the order on screen.
template <size_t N> std::vector<PolicyEntry> build(const RawEntry (&raw)[N], const PolicyNames& names)
{
    // The maker is named by its website's host, as the build configures it.
    QString site = QUrl(names.website).host();
    if (site.startsWith(QLatin1String("www.")))
        site = site.mid(4);
    // A website configured without a scheme gives no host. The configured text then serves as the
    // name, or the sentence about the makers would have a gap where {site} stands.
    if (site.isEmpty())
        site = names.website;
    std::vector<PolicyEntry> out;
    // Each raw entry gives exactly one finished entry, so the vector does not have to grow in the
    // loop.
    out.reserve(N);
    for (const RawEntry& e : raw)
        out.push_back({e.kind, fill(e.title, names, site), fill(e.body, names, site)});
    return out;
}

} // namespace

// A language other than German yields the English policy. The tables may differ in length, since
// build takes the length from the array it gets. PrivacyPolicy calls this for each layout, so a
// language switch produces a complete new list.
std::vector<PolicyEntry> policyText(PolicyLanguage language, const PolicyNames& names)
{
    return language == PolicyLanguage::German ? build(kGerman, names) : build(kEnglish, names);
}

} // namespace views
