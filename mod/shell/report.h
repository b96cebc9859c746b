#pragma once
// "Share report (PDF)" and "Share lists (CSV)": the whole analysis of the current mode as a
// document of A4 pages, and the lists of the page on the screen as spreadsheet files, both
// written into the temporary folder and handed to the share sheet with the domain's address.
//
// A report waits for every analysis page to be built and filled (the pages it has not shown
// yet are made hidden, one a frame, and load as they would on the screen, up to the loader's
// limits), then records each page with its header on the UI thread, one a frame, and has the
// document laid out, encoded and written on a worker. A loading indicator shows meanwhile; a request while one is being
// made is ignored.
#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace platform {
class Sprite;
struct SharedFile;
} // namespace platform

namespace mod {

class App;

namespace share {

class Reports {
public:
    // Pages that have not arrived by then are shown as they are (their figures "-").
    static constexpr double WaitLimitMs = 30000;

    explicit Reports(App& app);
    ~Reports();
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    // Starts the report; false (nothing started) while one is being made, off an analysis
    // page or where there is no share sheet.
    bool shareReport(const QString& domain);
    // Writes the lists of the page on the screen (both domains' in comparison) and shares them.
    bool shareLists(const QString& domain);
    bool busy() const;
    // Blocks until the worker has written what it was given (its share still comes with a
    // frame); for tests, which cannot step a thread.
    void waitForWriting();

    // "report-example.com-2027-01-04.pdf", "...-saved.pdf" for a kept analysis: of the domain
    // only its letters, digits, dots and dashes.
    static QString reportName(const QString& domain, const QString& secondDomain, const QDate& date, bool saved);
    // The line of the title page under the domains: when the figures were fetched, or
    // "Saved <date>" for a kept analysis.
    QString dateLine() const;

private:
    struct Job;
    void step();
    void record(int index);
    void write();
    void finish(const std::vector<platform::SharedFile>& written);
    void showProgress(bool on);

    App& m_app;
    std::unique_ptr<Job> m_job; // the report or lists being made
    int m_timer = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace share
} // namespace mod
