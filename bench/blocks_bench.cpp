// Block statistics over many references with nested ones, and the sheet list over a set of drawings against opening
// them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "module/blocks/block_statistics.h"
#include "module/blocks/frame_geometry.h"
#include "module/blocks/sheet_records.h"
#include "package/services/layers.h"

namespace {

// Each reference of the outer block holds two of the inner one.
void CountReferences(benchmark::State& state) {
    const long count = state.range(0);
    AcDbDatabase drawing;
    // The collecting call below is given no database, so the drawing is made the working one for
    // it.
    acdbSetWorkingDatabase(&drawing);
    EntityList inner;
    inner.push_back(std::make_unique<AcDbCircle>(AcGePoint3d(), 100));
    // The inner block comes first, because the outer one's references need its id.
    const AcDbObjectId innerBlock = drawing.addBlock(L"INNER", std::move(inner));
    EntityList outer;
    outer.push_back(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1000, 0)));
    outer.push_back(std::make_unique<AcDbBlockReference>(AcGePoint3d(200, 0), innerBlock));
    outer.push_back(std::make_unique<AcDbBlockReference>(AcGePoint3d(800, 0), innerBlock));
    const AcDbObjectId outerBlock = drawing.addBlock(L"OUTER", std::move(outer));
    // Rows of 200, 1500 apart, with the whole-number division done before the cast: reference 250
    // stands at (75000, 1500). With 4000 references there are 8000 nested ones to count.
    for (long i = 0; i < count; ++i)
        drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(double(i % 200) * 1500, double(i / 200) * 1500),
                                                            outerBlock));
    for (auto _ : state) {
        ReferenceList topLevel;
        ReferenceList nested;
        BlockList topLevelBlocks;
        BlockList nestedBlocks;
        CollectVisibleBlockReferences(topLevel, nested, &topLevelBlocks, &nestedBlocks);
        // One map takes both levels, each grouped with the block list that was filled beside it.
        CountMap counts;
        GroupReferencesByName(topLevel, counts, &topLevelBlocks);
        GroupReferencesByName(nested, counts, &nestedBlocks);
        benchmark::DoNotOptimize(counts.size());
    }
    // Cleared before the drawing is destroyed at the end of the function, or the working database
    // would be a dangling pointer.
    acdbSetWorkingDatabase(nullptr);
}
BENCHMARK(CountReferences)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Forty drawings of 5,000 lines and two title bars each.
class SheetSet {
public:
    // Writes the drawings one at a time and keeps their paths in the order written. Each database
    // is dropped before the next is made.
    SheetSet() : folder_(std::filesystem::temp_directory_path() / "varnel-sheet-bench") {
        std::filesystem::create_directories(folder_);
        for (int file = 0; file < kFiles; ++file) {
            AcDbDatabase drawing;
            EntityList bar;
            bar.push_back(std::make_unique<AcDbLine>(AcGePoint3d(-180, 0), AcGePoint3d(0, 40)));
            auto tag = std::make_unique<AcDbAttributeDefinition>();
            // The definition in the block and the attribute on each reference below carry the same
            // tag, so a change has to be made in both.
            tag->tag = L"图号";
            bar.push_back(std::move(tag));
            // Ids belong to one database, so the block and the layer are made again for each
            // drawing.
            const AcDbObjectId block = drawing.addBlock(L"BAR", std::move(bar));
            const AcDbObjectId layer = drawing.ensureLayer(LAY_BORDER.Name());
            // The bulk of each drawing: 5,000 lines against two title bars.
            for (int line = 0; line < kLines; ++line)
                drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(line, 0), AcGePoint3d(line, 1000)));
            for (int sheet = 0; sheet < 2; ++sheet) {
                auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(sheet * 1000, 0), block);
                AcDbAttribute& number = reference->attributes.emplace_back();
                number.tag = L"图号";
                // The numbers run on through the files, so no two sheets share one: file 3 holds 6
                // and 7.
                number.textString = Format(L"建施-%d", file * 2 + sheet);
                reference->setLayer(layer);
                drawing.append(std::move(reference));
            }
            paths_.push_back(CString::FromUtf8((folder_ / ("sheet" + std::to_string(file) + ".dxf")).string()));
            (void)WriteDxfFile(drawing, paths_.back());
        }
    }
    // Deletes the folder with everything in it, so nothing else may be kept there.
    ~SheetSet() { std::filesystem::remove_all(folder_); }
    const std::vector<CString>& Paths() const { return paths_; }

private:
    static constexpr int kFiles = 40;
    static constexpr int kLines = 5000;
    std::filesystem::path folder_;
    std::vector<CString> paths_;
};

// Writes the set on the first call and keeps it until the program ends, when the destructor
// removes it. Both benchmarks therefore read the same files.
const SheetSet& Sheets() {
    static const SheetSet set;
    return set;
}

// The files are written before the clock starts: a run of one iteration would otherwise time the writing too.
void ListSheets(benchmark::State& state) {
    (void)Sheets();
    for (auto _ : state) {
        SheetRecords all;
        for (const CString& path : Sheets().Paths()) {
            const auto row = LoadFileSheets(path);
            // The rows of all forty drawings are gathered first, because the ordering is over the
            // whole set.
            all.insert(all.end(), row->modelSheets.begin(), row->modelSheets.end());
        }
        benchmark::DoNotOptimize(OrderSheets(all).size());
    }
}
BENCHMARK(ListSheets)->Unit(benchmark::kMillisecond);

// The yardstick for ListSheets: each drawing is read into a database of its own, and destroying
// that database is timed as well.
void OpenDrawings(benchmark::State& state) {
    (void)Sheets();
    for (auto _ : state)
        for (const CString& path : Sheets().Paths()) {
            AcDbDatabase drawing;
            benchmark::DoNotOptimize(ReadDxfFile(drawing, path));
        }
}
BENCHMARK(OpenDrawings)->Unit(benchmark::kMillisecond);

}  // namespace
