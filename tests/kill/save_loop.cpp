// quillon-save-loop DATA_DIR: saves the settings, the favourites and the kept analyses
// through the app's own code, over and over, alternating the two contents of save_contents.h, until it is
// killed. "ready N" on standard output means all three files have been replaced once, in N
// microseconds, so the killer can spread its kills over a few rounds on a machine of any speed. It ends by
// itself after a minute, should its killer have died.
#include "save_contents.h"

#include "mod/app/config.h"
#include "mod/format/persistence.h"
#include "mod/data/kept.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-save-loop DATA_DIR\n");
        return 2;
    }
    platform::Storage storage = platform::Storage::inDataDir(QString::fromLocal8Bit(argv[1]));
    const mod::Config config = mod::Config::fromBuild();
    mod::Settings settings;
    mod::Persistence files(settings, config, storage);
    mod::KeptAnalyses kept(storage.documentPath(QString::fromLatin1(mod::KeptAnalyses::kFile)));
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::minutes(1);
    for (int i = 1; std::chrono::steady_clock::now() < end; ++i) {
        savekill::fill(settings, i % 2);
        if (!files.saveSettings() || !files.saveFavourites(savekill::favourites(i % 2))
            || !kept.keep(savekill::keptAnalysis(i % 2))) {
            std::fprintf(stderr, "save-loop: a save failed\n");
            return 1;
        }
        if (i == 1) {
            const auto round
                = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            std::printf("ready %lld\n", static_cast<long long>(round.count()));
            std::fflush(stdout);
        }
    }
    return 0;
}
