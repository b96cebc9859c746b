#include "platform/core/hook.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Swaps the test binary's failing handler for a recording one while it lives.
struct Reports {
    QStringList names;
    Reports()
    {
        platform::setUnfilledHookHandler([this](const char* name) { names << QString::fromLatin1(name); });
    }
    ~Reports()
    {
        platform::setUnfilledHookHandler(
            [](const char* name) { ADD_FAILURE() << "hook " << name << " called while unfilled"; });
    }
};

TEST(Hook, AnUnfilledCallReportsItsNameAndAFilledOneForwards)
{
    Reports reports;
    platform::Hook<int(int, const QString&)> size{"size"};
    EXPECT_FALSE(size);
    EXPECT_EQ(size(3, QStringLiteral("ab")), 0) << "an unfilled hook answers the default";
    EXPECT_EQ(reports.names, QStringList{"size"});

    size = [](int n, const QString& s) { return n + int(s.size()); };
    EXPECT_TRUE(size);
    EXPECT_EQ(size(3, QStringLiteral("ab")), 5);
    EXPECT_EQ(reports.names.size(), 1) << "a filled hook reports nothing";
}

} // namespace
