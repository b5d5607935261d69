// Scanning a table of numbers and ASCII text, against shapelib.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include "host/base/path.h"
#include "package/dbf/dbf_table.h"

namespace {

// Writes a table of 200,000 records with shapelib, then times reading three fields of every record
// through DbfTable and through shapelib. Both scans share one file, made on first use and removed
// when the program ends. They ask for its path before their loops, so the writing is not timed,
// but opening the table is.
constexpr int kRecords = 200000;
// The values are column indices, so their order must match that of the DBFAddField calls.
enum Field { kNumber, kHeight, kName };

struct SampleTable {
    SampleTable() {
        DBFHandle table = DBFCreate(path.Utf8().c_str());
        DBFAddField(table, "NUMBER", FTInteger, 9, 0);
        DBFAddField(table, "HEIGHT", FTDouble, 12, 2);
        DBFAddField(table, "NAME", FTString, 32, 0);
        for (int record = 0; record < kRecords; ++record) {
            DBFWriteIntegerAttribute(table, record, kNumber, record);
            DBFWriteDoubleAttribute(table, record, kHeight, record * 1.25);
            DBFWriteStringAttribute(table, record, kName, ("floor " + std::to_string(record)).c_str());
        }
        // The file is complete only once it is closed, so this comes before any scan.
        DBFClose(table);
    }
    ~SampleTable() { RemoveFile(path); }

    // Initialised before the constructor's body uses it, although declared last. The process id
    // keeps simultaneous runs apart.
    const CString path = Format(L"%sdbf_bench_%d.dbf", TempFolder(), getpid());
};

const CString& SamplePath() {
    static const SampleTable table;
    return table.path;
}

void ScanTable(benchmark::State& state) {
    const CString path = SamplePath();
    for (auto _ : state) {
        DbfTablePtr holder;
        DbfTable* table = holder.Open(path);
        int number = 0;
        double height = 0;
        CString name;
        for (table->MoveFirst(true); !table->IsEOF(); table->MoveNext(true)) {
            table->GetFieldValue(kNumber, number);
            table->GetFieldValue(kHeight, height);
            table->GetFieldValue(kName, name);
        }
        // Each record holds its own index, so a full scan leaves 199,999 here.
        if (number != kRecords - 1) state.SkipWithError("the scan ended early");
    }
}
BENCHMARK(ScanTable)->Unit(benchmark::kMillisecond);

void ScanWithShapelib(benchmark::State& state) {
    const std::string path = SamplePath().Utf8();
    for (auto _ : state) {
        DBFHandle table = DBFOpen(path.c_str(), "rb");
        for (int record = 0; record < kRecords; ++record) {
            DBFReadIntegerAttribute(table, record, kNumber);
            DBFReadDoubleAttribute(table, record, kHeight);
            DBFReadStringAttribute(table, record, kName);
        }
        DBFClose(table);
    }
}
BENCHMARK(ScanWithShapelib)->Unit(benchmark::kMillisecond);

}  // namespace
