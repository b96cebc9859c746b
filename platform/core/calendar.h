#pragma once
// Calendar needs (request dates, the wall-clock second of the swipe speed rule) go through
// this seam so tests can fix the date.
#include <QDate>
#include <QDateTime>
#include <functional>

namespace platform {

class Calendar {
public:
    // Today's local date.
    QDate today() const { return m_fixed ? m_date : QDate::currentDate(); }
    // The local date and time; a fixed calendar stands at noon of its date, or at the moment
    // given to fixNow (whose time zone then stands for the local one).
    QDateTime now() const { return m_fixed ? m_now : QDateTime::currentDateTime(); }
    // Whole seconds of the wall clock since the epoch.
    qint64 epochSecond() const { return now().toSecsSinceEpoch(); }

    void fix(QDate date, int second = 0)
    {
        m_fixed = true;
        m_date = date;
        m_now = QDateTime(date, QTime(12, 0, second));
    }
    void fixNow(const QDateTime& now)
    {
        fix(now.date(), now.time().second());
        m_now = now;
    }
    void release() { m_fixed = false; }

private:
    bool m_fixed = false;
    QDate m_date;
    QDateTime m_now;
};

} // namespace platform
