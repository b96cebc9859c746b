// quillon-save-loop DATA_DIR: saves the settings, the favourites and the kept analyses
// through the app's own code, over and over, alternating the two contents of save_contents.h, until it is
// killed. "ready" on standard output means all three files have been replaced once. It ends by
// itself after a minute, should its killer have died.
#include "save_contents.h"

#include "mod/config.h"
#include "mod/functions_persistence.h"
#include "mod/kept.h"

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int i = 1; std::chrono::steady_clock::now() < end; ++i) {
        savekill::fill(settings, i % 2);
        if (!files.saveSettings() || !files.saveFavourites(savekill::favourites(i % 2))
            || !kept.keep(savekill::keptAnalysis(i % 2))) {
            std::fprintf(stderr, "save-loop: a save failed\n");
            return 1;
        }
        if (i == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
    return 0;
}
