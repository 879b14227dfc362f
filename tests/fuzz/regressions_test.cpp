// Every fuzz target on its seed corpus and on every input that once broke it: a crash, a sanitizer
// report or a broken property fails here in the normal suite, without clang or libFuzzer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"

namespace {

class FuzzInputs : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzInputs, SeedsAndKnownBreakersPass) {
    const fuzz::NamedTarget target = GetParam();
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const QDir dir(QStringLiteral(TROVEX2_FUZZ_DIR "/%1/%2").arg(folder, target.name));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray data = file.readAll();
            SCOPED_TRACE(dir.filePath(name).toStdString());
            EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())), 0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seeds for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
