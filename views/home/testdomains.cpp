/*
 * Holds a fixed list of plain host names and hands it out by constant reference, so a caller can
 * step through it by position without building its own copy. The order is the order written here,
 * and the entries carry neither a scheme nor a path. Some names occur twice, and the two places
 * are never neighbours: example.com stands at index 0 and again at index 20.
 */
#include "views/home/testdomains.h"

namespace views {

// Every call returns the same object, so the reference stays good until the program's static
// objects are destroyed. Callers can't change the list through it.
const QStringList& unittest()
{
    // Built on the first call, not at program start, and just once even if threads race for it.
    // Removing a repeated name as an apparent slip would lose the second pass over that domain.
    static const QStringList list = {
    "example.com", "example.org", "example.net", "wikipedia.org", "github.com",
    "stackoverflow.com", "mozilla.org", "debian.org", "kernel.org", "python.org",
    "qt.io", "gnu.org", "apache.org", "nginx.org", "w3.org", "ietf.org",
    "archive.org", "openstreetmap.org", "bbc.co.uk", "theguardian.com",
    "example.com", "nytimes.com", "spiegel.de", "zeit.de", "lemonde.fr",
    "elpais.com", "corriere.it", "nrc.nl", "aftonbladet.se", "vg.no", "dr.dk",
    "yle.fi", "orf.at", "srf.ch", "rtbf.be", "globo.com", "clarin.com", "cbc.ca",
    "abc.net.au", "ndtv.com", "wikipedia.org", "asahi.com", "scmp.com",
    "straitstimes.com", "eluniversal.com.mx", "onet.pl", "hurriyet.com.tr",
    "news24.com", "ikea.com", "zalando.de", "otto.de", "amazon.de", "ebay.de",
    "idealo.de", "chefkoch.de", "check24.de", "mobile.de", "immobilienscout24.de",
    "booking.com", "tripadvisor.com", "spiegel.de", "expedia.com", "airbnb.com",
    "kayak.com", "skyscanner.net", "trivago.de", "holidaycheck.de", "netflix.com",
    "spotify.com", "soundcloud.com", "vimeo.com", "twitch.tv", "imdb.com",
    "rottentomatoes.com", "reddit.com", "quora.com", "medium.com", "wordpress.org",
    "blogger.com", "tumblr.com", "github.com", "pinterest.com", "flickr.com",
    "adobe.com", "apple.com", "microsoft.com", "ibm.com", "oracle.com", "sap.com",
    "intel.com", "nvidia.com", "dell.com", "hp.com", "samsung.com", "sony.com",
    "lg.com", "philips.com", "bosch.de", "siemens.com", "miele.de", "bbc.co.uk",
    "braun.com", "bmw.de", "mercedes-benz.de", "volkswagen.de", "audi.de",
    "porsche.com", "toyota.com", "honda.com", "ford.com", "nike.com", "adidas.de",
    "puma.com", "zara.com", "hm.com", "uniqlo.com", "esprit.de", "tchibo.de",
    "lidl.de", "aldi-sued.de", "zalando.de", "rewe.de", "edeka.de", "dm.de",
    "rossmann.de", "mediamarkt.de", "saturn.de", "conrad.de", "heise.de", "golem.de",
    "chip.de", "computerbild.de", "t3n.de", "netzpolitik.org", "stern.de",
    "focus.de", "faz.net", "sueddeutsche.de", "welt.de", "bild.de", "heise.de",
    "tagesschau.de", "n-tv.de", "kicker.de", "sport1.de", "transfermarkt.de",
    "duden.de", "leo.org", "dict.cc", "linguee.de", "deepl.com", "wetter.com",
    "weather.com", "accuweather.com", "paypal.com", "stripe.com", "visa.com",
    "mastercard.com", "tagesspiegel.de", "handelsblatt.com", "manager-magazin.de",
    "gmx.net",
    };
    return list;
}

} // namespace views
