/*
 * Tests ChooseSaveMethod, which picks how a file is saved from a TSaveTarget describing it.
 * ReplaceWhole is expected for a file not yet there and for the user's own plain file with one
 * name, a keepable group and a writable folder. Each Changed case starts from OwnPlainFile, alters
 * a single field and expects WriteInPlace.
 */
#include "platform/core/SaveTarget.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

TSaveTarget OwnPlainFile() {
    TSaveTarget target;
    target.exists = true;
    target.regularFile = true;
    target.linkCount = 1;
    target.ownedByUser = true;
    target.groupKeepable = true;
    target.folderWritable = true;
    return target;
}

struct ChoiceCase {
    const char* what;
    TSaveTarget target;
    TSaveMethod expected;
};

// Lets failure output show each case by its what text instead of a dump of bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* out) {
    *out << choice.what;
}

class SaveMethodChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SaveMethodChoice, ReplacesWholeOnlyWhereNothingButTheContentChanges) {
    EXPECT_EQ(ChooseSaveMethod(GetParam().target), GetParam().expected);
}

ChoiceCase Changed(const char* what, void (*change)(TSaveTarget&)) {
    TSaveTarget target = OwnPlainFile();
    change(target);
    return {what, target, TSaveMethod::WriteInPlace};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveMethodChoice,
    testing::Values(ChoiceCase{"a new file", TSaveTarget{}, TSaveMethod::ReplaceWhole},
                    ChoiceCase{"the users own plain file", OwnPlainFile(), TSaveMethod::ReplaceWhole},
                    Changed("a folder the user may not write to",
                            [](TSaveTarget& t) { t.folderWritable = false; }),
                    Changed("a second name", [](TSaveTarget& t) { t.linkCount = 2; }),
                    Changed("another owner", [](TSaveTarget& t) { t.ownedByUser = false; }),
                    Changed("a group the user cannot give", [](TSaveTarget& t) { t.groupKeepable = false; }),
                    Changed("a device or a pipe", [](TSaveTarget& t) { t.regularFile = false; })),
    NamedByWhat());

} // namespace
