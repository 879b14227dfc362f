#pragma once
// The fuzz targets: each takes one input of any bytes and either returns or stops the program (a crash,
// a sanitizer report, or a broken property that the target checks with FUZZ_CHECK). libFuzzer drives
// them in the fuzz build (fuzz/CMakeLists.txt); the normal test suite feeds each one its seed corpus and
// every input that once broke it (tests/fuzz), so a fixed fault stays fixed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;  // also the folder of its seeds (fuzz/corpus/<name>) and regressions
    Target run;
};

int Mp3Reader(const uint8_t* data, size_t size);          // frame search, Xing, ID3v1 and ID3v2 tags
int IniReader(const uint8_t* data, size_t size);          // reading any file; writing and reading back
int StatementText(const uint8_t* data, size_t size);      // the store's statement translation, like patterns
int LikeDifferential(const uint8_t* data, size_t size);   // "*x*" against "*[x]*" against a plain search
int CddbEntry(const uint8_t* data, size_t size);          // the xmcd entry parser
int CddbAnswers(const uint8_t* data, size_t size);        // query and sites answers of a CDDB server
int LocalCddb(const uint8_t* data, size_t size);          // the local CDDB folder: file names and contents
int TocArithmetic(const uint8_t* data, size_t size);      // the READ TOC table and the TOC text arithmetic
int HtmlPage(const uint8_t* data, size_t size);           // the HTML page from a template and a card
int ReportProjectFile(const uint8_t* data, size_t size);  // the report project reader and writer
int CsvImport(const uint8_t* data, size_t size);          // the CSV reader and the catalogue import
int ZipRestore(const uint8_t* data, size_t size);         // restoring a backup archive
int MusicBrainzAnswer(const uint8_t* data, size_t size);  // the MusicBrainz answer for a disc id
int TellicoFile(const uint8_t* data, size_t size);        // a Tellico archive or document
int GcstarFile(const uint8_t* data, size_t size);         // a GCstar collection file

inline constexpr NamedTarget kTargets[] = {
    {"mp3", Mp3Reader},
    {"ini", IniReader},
    {"statement", StatementText},
    {"like", LikeDifferential},
    {"xmcd", CddbEntry},
    {"cddbanswer", CddbAnswers},
    {"localcddb", LocalCddb},
    {"toc", TocArithmetic},
    {"html", HtmlPage},
    {"report", ReportProjectFile},
    {"csv", CsvImport},
    {"zip", ZipRestore},
    {"musicbrainz", MusicBrainzAnswer},
    {"tellico", TellicoFile},
    {"gcstar", GcstarFile},
};

}  // namespace fuzz

// A property the target relies on; a failure aborts so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
