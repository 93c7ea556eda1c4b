/*
 * Checks how a JSON member is read under two rules: a reader built without a notes list throws
 * MemberError, while one given a list converts or replaces the value and appends a note when it
 * falls back. Each table row is read both ways with the same default and range, so the outcomes
 * can be compared on one input. A member without a default throws under both.
 */
#include "platform/storage/MemberReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

// One member read under both rules: a strict reader (a level, the car catalogue) refuses what a
// lenient one (the save, a shop entry) takes in a nearby form or falls back on, and says so.
struct RuleCase {
    const char* object;
    std::optional<int> strict;  // nullopt: refused
    const char* refusal;        // what the strict reader says, after "count: "
    int lenient;
    const char* note;  // the lenient reader's note; empty for none
};

class MemberRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MemberRules, AStrictReaderRefusesWhatALenientOneTakesOrFallsBackOn) {
    const RuleCase& c = GetParam();
    const nlohmann::json object = nlohmann::json::parse(c.object);
    try {
        // The default is 7 and the range 1 to 500. A missing member is no refusal: {} gives 7 here
        // too, and only the lenient reader mentions it.
        const int read = MemberReader(object, "").Int("count", 7, {1, 500});
        ASSERT_TRUE(c.strict) << "took " << read;
        EXPECT_EQ(read, *c.strict);
    } catch (const MemberError& e) {
        EXPECT_FALSE(c.strict) << e.problem;
        EXPECT_EQ(e.member + ": " + e.problem, std::string("count: ") + c.refusal);
    }
    std::vector<std::string> notes;
    EXPECT_EQ(MemberReader(object, "", notes).Int("count", 7, {1, 500}), c.lenient);
    // An empty note means the list must stay empty: "5" is taken as 5 silently, while 0 leaves one
    // line.
    EXPECT_EQ(notes, *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberRules,
    ::testing::Values(RuleCase{R"({"count":5})", 5, "", 5, ""},
                      RuleCase{R"({})", 7, "", 7, "count: missing; used 7"},
                      RuleCase{R"({"count":5.0})", std::nullopt, "expected a whole number from 1 to 500", 5, ""},
                      RuleCase{R"({"count":"5"})", std::nullopt, "expected a whole number from 1 to 500", 5, ""},
                      RuleCase{R"({"count":0})", std::nullopt, "expected a whole number from 1 to 500", 7,
                               "count: held 0; used 7"},
                      RuleCase{R"({"count":"lots"})", std::nullopt, "expected a whole number from 1 to 500", 7,
                               R"(count: held "lots"; used 7)"}));

TEST(MemberReader, ARequiredMemberIsRefusedUnderEitherRuleAndNamedByItsPath) {
    const nlohmann::json level = nlohmann::json::parse(R"({"traps":[{"kind":"hammer"},{"length":3}]})");
    std::vector<std::string> notes;
    for (const MemberReader& root : {MemberReader(level, ""), MemberReader(level, "", notes)}) {
        const std::vector<MemberReader> traps = root.Elements("traps");
        ASSERT_EQ(traps.size(), 2u);
        // Choice returns the position in the list it is given, so hammer gives 1.
        EXPECT_EQ(traps[0].Choice("kind", {"barrier", "hammer"}), 1);
        try {
            traps[1].Choice("kind", {"barrier", "hammer"});
            ADD_FAILURE() << "a missing kind was taken";
        } catch (const MemberError& e) {
            // The element reader carries its path, array index included, so the error points into
            // the document.
            EXPECT_EQ(e.member + ": " + e.problem, "traps[1].kind: missing, expected one of barrier, hammer");
        }
    }
    EXPECT_TRUE(notes.empty());
}

}  // namespace
