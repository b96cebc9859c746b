// The settings, favourites and kept analyses files under SIGKILL: quillon-save-loop
// replaces the three files through the app's save code without pause, and is killed at a random moment, again and
// again. After every kill each file must hold the old or the new content in full: never
// missing, empty, cut short or undecodable; and once a start has removed what unfinished
// saves left, the documents folder holds the three files and nothing else.
#include "save_contents.h"

#include "mod/app/config.h"
#include "mod/format/persistence.h"
#include "mod/data/kept.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts the loop on the data folder and returns once it has saved every file once, with the
// time that first round took.
pid_t startLoop(const QString& dataDir, long long& roundUs)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const QByteArray dir = dataDir.toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(QUILLON_SAVE_LOOP, QUILLON_SAVE_LOOP, dir.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    QByteArray line;
    char c = 0;
    while (line.size() < 64 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    const QList<QByteArray> words = line.split(' ');
    bool ready = words.size() == 2 && words[0] == "ready";
    if (ready)
        roundUs = words[1].toLongLong(&ready);
    return ready ? pid : -pid;
}

} // namespace

TEST(SaveUnderKill, EveryFileIsTheOldOrTheNewContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::Storage storage = platform::Storage::inDataDir(dir.path());
    const mod::Config config = mod::Config::fromBuild();
    mod::Settings expected[2];
    savekill::fill(expected[0], 0);
    savekill::fill(expected[1], 1);

    std::mt19937 random(20140310);
    const mod::KeptAnalyses kept(storage.documentPath(QString::fromLatin1(mod::KeptAnalyses::kFile)));
    int seen[3][2] = {}; // [file][content]
    int leftovers = 0;   // temporary files of unfinished saves (none where the system names them only at the end)
    constexpr int Kills = 150;
    for (int k = 0; k < Kills; ++k) {
        long long roundUs = 0;
        const pid_t pid = startLoop(dir.path(), roundUs);
        ASSERT_GT(pid, 0) << "the save loop did not start";
        // Over about four rounds, so each file is met holding either content, however slow
        // the disk is at the moment.
        std::uniform_int_distribution<long long> delayUs(0, std::max(6000LL, 4 * roundUs));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the loop ended before the kill";

        mod::Settings read;
        mod::Persistence files(read, config, storage);
        // What a start does first: a save cut short leaves nothing behind it.
        leftovers += files.removeUnfinishedSaves();
        const QStringList entries
            = QDir(storage.documentsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(entries, (QStringList{"torvane-favourites.json", "torvane-kept.json", "torvane.json"}))
            << "kill " << k;
        ASSERT_TRUE(QFile::exists(files.settingsPath()) && QFile::exists(files.favouritesPath())) << "kill " << k;
        const auto record = files.loadSettings();
        ASSERT_TRUE(record.has_value()) << "kill " << k << ": the settings file does not decode";
        files.mergeSettings(*record);
        int which = read.usermail == expected[1].usermail;
        EXPECT_TRUE(read.usermail == expected[which].usermail && read.mykey == expected[which].mykey
                    && read.alreadyRatedCount == expected[which].alreadyRatedCount
                    && read.countrycode == expected[which].countrycode && read.registered == expected[which].registered)
            << "kill " << k << ": settings of neither content";
        ++seen[0][which];

        const QStringList favourites = files.loadFavourites();
        which = favourites.size() > 3;
        EXPECT_EQ(favourites, savekill::favourites(which)) << "kill " << k << ": favourites of neither content";
        ++seen[1][which];

        ASSERT_EQ(kept.keys(), QStringList{savekill::keptKey}) << "kill " << k << ": the kept analyses are unreadable";
        const auto analysis = kept.find(savekill::keptKey);
        ASSERT_TRUE(analysis.has_value());
        const auto& rows = analysis->pages.at(QStringLiteral("seo4")).calls.at(0).extra.rows;
        which = rows.size() > 2;
        EXPECT_TRUE(analysis->savedAt == savekill::keptAnalysis(which).savedAt && rows.size() == (which ? 2000u : 2u))
            << "kill " << k << ": kept analyses of neither content";
        ++seen[2][which];
    }
    // Both contents met a kill in each file, so the kills fell across the loop's saves.
    for (const auto& file : seen)
        EXPECT_TRUE(file[0] > 0 && file[1] > 0) << file[0] << " old, " << file[1] << " new";
    RecordProperty("unfinished_saves_removed", leftovers);
}
