/*
 * Starts the service with default options and checks the version in its status answer.
 */
#include "standin_fixture.h"

#include <gtest/gtest.h>

using namespace standin;
using namespace standin::test;

TEST(StandinSmoke, AnswersStatus)
{
    StandinFixture f;
    auto doc = f.json("AppInternGetAppStatus", {{"app_id", "1"}});
    EXPECT_EQ(doc["response"]["version"], "1.2.0");
}
