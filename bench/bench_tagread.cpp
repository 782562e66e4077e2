// CPU per file of a fresh tag read through Lumetra's reader, against a bare TagLib loop over the
// same 2 000 files (tones in nine formats, tagged with two artists, album artist, genre and two
// pictures). The files sit in the page cache after the first pass, so the figures are CPU.
#include "library/MetadataReader.h"
#include "support/AudioFixtures.h"
#include "support/TagWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
// Measures what Lumetra's reader costs per file beside plain TagLib, both over one shared set of
// 2,000 audio files. files() builds that set once in a temporary folder, and main calls it before
// the benchmarks run so they find it ready. Each benchmark walks the whole list per iteration and
// divides its CPU time by the same file count, which keeps the two us_per_file figures comparable.
constexpr int kFiles = 2000;

const QStringList &files()
{
    // Declared before the list because the lambda writes into it; being static, the folder and its
    // files last until the process exits.
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList made;
        const QStringList extensions{"mp3", "ogg", "opus", "flac", "m4a", "wav", "aiff", "wma", "oga"};
        QStringList templates;
        for (const QString &extension : extensions) {
            const QString path = dir.filePath(QStringLiteral("template.") + extension);
            TagWriter::Tags tags;
            tags.title = QStringLiteral("A Reasonably Long Track Title");
            tags.artists = {QStringLiteral("First Artist"), QStringLiteral("Second Artist")};
            tags.album = QStringLiteral("Album Title");
            tags.albumArtist = QStringLiteral("First Artist");
            tags.genre = QStringLiteral("(17)");
            tags.pictures = {{QByteArray(20000, 'b'), false}, {QByteArray(60000, 'f'), true}};
            if (!AudioFixtures::makeTone(path, 3.0) || !TagWriter::write(path, tags))
                qFatal("cannot make %s", qPrintable(path));
            templates.append(path);
        }
        // The copies go round the nine templates, so file 0 is mp3, file 8 is oga and file 9 is
        // mp3 again; of 2,000 files, mp3 and ogg get 223 each and the others 222.
        for (int index = 0; index < kFiles; ++index) {
            const QString &source = templates[index % templates.size()];
            const QString path = dir.filePath(QStringLiteral("%1.%2").arg(index).arg(QFileInfo(source).suffix()));
            QFile::copy(source, path);
            made.append(path);
        }
        return made;
    }();
    return paths;
}

void BM_LumetraReader(benchmark::State &state)
{
    const QStringList &paths = files();
    const TagLibMetadataReader reader;
    for (auto _ : state)
        for (const QString &path : paths) {
            MediaTags tags = reader.read(path);
            benchmark::DoNotOptimize(tags);
        }
    // The rate is iterations times 0.002 over CPU seconds, and kInvert turns it over into
    // microseconds per file: 100 ms an iteration gives 0.1 / 0.002 = 50.
    state.counters["us_per_file"] =
        benchmark::Counter(static_cast<double>(kFiles) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What any TagLib program does: open, take the basic tag fields and the length.
void BM_BareTagLib(benchmark::State &state)
{
    // Names are encoded before the timed loop, so the conversion from QString adds nothing to this
    // figure.
    std::vector<QByteArray> paths;
    for (const QString &path : files())
        paths.push_back(QFile::encodeName(path));
    for (auto _ : state)
        for (const QByteArray &path : paths) {
            const TagLib::FileRef ref(path.constData(), true, TagLib::AudioProperties::Average);
            // A null reference has no tag to follow, so the file is passed over before the pointer
            // is used.
            if (ref.isNull())
                continue;
            const TagLib::Tag *tag = ref.tag();
            benchmark::DoNotOptimize(tag->title());
            benchmark::DoNotOptimize(tag->artist());
            benchmark::DoNotOptimize(tag->album());
            benchmark::DoNotOptimize(tag->genre());
            benchmark::DoNotOptimize(ref.audioProperties()->lengthInMilliseconds());
        }
    state.counters["us_per_file"] =
        benchmark::Counter(static_cast<double>(kFiles) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BareTagLib)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LumetraReader)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
