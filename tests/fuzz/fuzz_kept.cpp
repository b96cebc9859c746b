// The file of kept analyses, as saved mode reads it: an input is the file. Every analysis
// it names is found, shown (its saved line, every kept page restored into the records the
// pages read) and kept again; what is kept must read back as it was written, first in
// the file, with never more than the limit.
#include "fuzz_check.h"
#include "fuzz_folder.h"

#include "mod/data/kept.h"
#include "platform/services/storage.h"
#include "unit/test_data_fixture.h"

#include <QByteArray>

namespace {

QString path()
{
    return fuzzFolder().filePath(QString::fromLatin1(mod::KeptAnalyses::kFile));
}

void show(const mod::KeptAnalysis& a)
{
    (void)mod::KeptAnalyses::savedLine(a.savedAt);
    (void)a.savedAt.toString(Qt::ISODate);
    DataFixture f;
    f.data->enterSaved(a);
    for (const auto& [name, page] : a.pages)
        f.data->load(name);
    for (const auto& r : f.data->calls()) {
        (void)r->get();
        (void)r->get(QStringLiteral("thousandsK"));
        for (size_t i = 0; i < r->extra.rows.size(); ++i)
            for (const auto& [key, v] : r->extra.rows[i])
                (void)r->extraValue(int(i + 1), key).text();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QString file = path();
    FUZZ_CHECK(
        platform::Storage::writeFileAtomic(file, QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size))),
        "the fixture writes the file");
    mod::KeptAnalyses kept(file);
    for (const QString& key : kept.keys()) {
        const auto found = kept.find(key);
        if (!found)
            continue;
        FUZZ_CHECK(found->savedAt.isValid(), "a found analysis tells when it was saved");
        show(*found);
        FUZZ_CHECK(kept.keep(*found), "a found analysis is kept again");
        const QStringList keys = kept.keys();
        FUZZ_CHECK(!keys.isEmpty() && keys.first() == key && keys.size() <= mod::KeptAnalyses::Limit,
                   "the analysis kept last comes first, within the limit");
        const QByteArray once = *platform::Storage::readFile(file);
        const auto again = kept.find(key);
        FUZZ_CHECK(again.has_value() && kept.keep(*again) && platform::Storage::readFile(file) == once,
                   "a kept analysis reads back as it was written");
    }
    return 0;
}
