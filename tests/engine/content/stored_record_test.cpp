/*
 * Reads small JSON records into a struct and writes them back, checking what survives bad input.
 * Knobs declares its members with their limits and enum forms, and the table of read cases pairs a
 * text with the record and the problem messages it must give. A member that can't be read keeps
 * its default and adds a problem while the rest are still read; a text that is not an object, or
 * is malformed or nested too deep, gives no record at all. The last test writes a record and reads
 * it back.
 */
#include "engine/content/stored_record.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// These numbers are what a member declared AsNumber stores, so they are part of the file format.
enum class Mode { Quiet = 0, Loud = 1 };

}  // namespace

// A specialization can't be written inside the unnamed namespace, which is closed around it for
// that reason. It has to come before Knobs, whose declared fields use it.
template <>
struct Engine::EnumInfo<Mode> {
  // Serves both forms of the enum and the "allowed: Quiet, Loud" list in the error text.
  static constexpr EnumValue values[] = {{"Quiet", 0}, {"Loud", 1}};
};

namespace {

// A settings-like record with one member of each kind a stored record holds.
struct Knobs {
  // Member order matters to the tests: EveryMember and the round trip fill the struct by position.
  float Volume = 0.5f;
  int Count = 3;
  bool On = true;
  std::string Name = "a";
  Mode Kept = Mode::Quiet;   // as its number
  Mode Named = Mode::Quiet;  // by its name
  float Gain = 0;            // brought inside its range

  // The order of these declarations is the order the members are written in.
  static void DeclareFields(Engine::Fields<Knobs>& f) {
    ENGINE_FIELD(f, Knobs::Volume).Min(0).Max(1);
    ENGINE_FIELD(f, Knobs::Count).Min(1).Max(9);
    ENGINE_FIELD(f, Knobs::On);
    ENGINE_FIELD(f, Knobs::Name);
    ENGINE_FIELD(f, Knobs::Kept).AsNumber();
    ENGINE_FIELD(f, Knobs::Named).AsName();
    // Out of range is no problem for this one: 1000 reads as 1. Volume has no Clamped, so 1.5 is
    // reported and the default 0.5 stays.
    ENGINE_FIELD(f, Knobs::Gain).Min(-80).Max(1).Clamped();
  }
  // Compares floats exactly, so the round trip must give back the same bits, not a close value.
  bool operator==(const Knobs&) const = default;
};

struct ReadCase {
  const char* name;
  const char* text;
  Knobs expected;
  std::vector<std::string> problems;
};

// Stands above kReadCases because globals of one file are initialized in order and the table
// copies it.
const Knobs kDefaults;

// The defaults with one change made. A lambda passed here can't capture, since it has to convert
// to a plain function pointer.
Knobs With(void (*change)(Knobs&)) {
  Knobs k;
  change(k);
  return k;
}

// The problems are compared whole and in order. In the case beyond a float, -1e39 doesn't fit the
// type at all (the limit is about 3.4e38), so it is refused before clamping could make it -80.
const ReadCase kReadCases[] = {
    {"Empty", "{}", kDefaults, {}},
    {"EveryMember",
     R"({"Volume":0.25,"Count":9,"On":false,"Name":"b","Kept":1,"Named":"Loud","Gain":-3})",
     {0.25f, 9, false, "b", Mode::Loud, Mode::Loud, -3},
     {}},
    {"UnknownMembersAreLeftAlone",
     R"({"Future":[1,{"x":2}],"Count":2})",
     With([](Knobs& k) { k.Count = 2; }),
     {}},
    {"WrongTypeKeepsTheDefault",
     R"({"Volume":"loud","On":1,"Name":5,"Count":2})",
     With([](Knobs& k) { k.Count = 2; }),
     {"k.json: /Volume: expected a number, got a string",
      "k.json: /On: expected a boolean, got a whole number",
      "k.json: /Name: expected a string, got a whole number"}},
    {"OutOfRangeKeepsTheDefault",
     R"({"Volume":1.5,"Count":0})",
     kDefaults,
     {"k.json: /Volume: value 1.5 is above the maximum 1",
      "k.json: /Count: value 0 is below the minimum 1"}},
    {"ClampedIsBroughtInside", R"({"Gain":1000})", With([](Knobs& k) { k.Gain = 1; }), {}},
    {"ClampedBeyondAFloatKeepsTheDefault",
     R"({"Gain":-1e39})",
     kDefaults,
     {"k.json: /Gain: number out of range: -1e+39 is beyond the range of a float"}},
    {"EnumKeptAsANumberRefusesItsName",
     R"({"Kept":"Loud","Named":"Loud"})",
     With([](Knobs& k) { k.Named = Mode::Loud; }),
     {"k.json: /Kept: expected a whole number, got a string"}},
    {"EnumKeptByNameRefusesItsNumber",
     R"({"Kept":1,"Named":1})",
     With([](Knobs& k) { k.Kept = Mode::Loud; }),
     {"k.json: /Named: expected a name, got a whole number"}},
    {"EnumOutsideItsValues",
     R"({"Kept":2})",
     kDefaults,
     {"k.json: /Kept: bad enum value 2 (allowed: Quiet, Loud)"}},
};

class StoredRecordRead : public testing::TestWithParam<ReadCase> {};

TEST_P(StoredRecordRead, KeepsWhatReadsAndSaysWhatDoesNot) {
  std::vector<std::string> problems;
  auto read = Engine::ReadStoredRecord<Knobs>(GetParam().text, "k.json", problems, 8);
  // A problem with a member doesn't fail the read: all these cases must give a record.
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, GetParam().expected);
  EXPECT_EQ(problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(StoredRecord, StoredRecordRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredRecord, TextThatIsNoObjectIsNoRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "k.json: /: malformed JSON at line 1, column 1"},
      {"[]", "k.json: /: expected an object, got an array"},
      {R"({"Name":[[[[[[[[[["x"]]]]]]]]]]})", "k.json: /: malformed JSON: nested deeper than 8"},
  };
  // The last text nests ten arrays inside the object, past the limit of 8 passed to the reader.
  for (const auto& [text, problem] : cases) {
    std::vector<std::string> problems;
    EXPECT_FALSE(Engine::ReadStoredRecord<Knobs>(text, "k.json", problems, 8)) << text;
    ASSERT_EQ(problems.size(), 1u) << text;
    // rfind from position 0 tests for a prefix, so the parser's own words may follow.
    EXPECT_EQ(problems[0].rfind(problem, 0), 0u) << problems[0];
  }
}

TEST(StoredRecord, IsWrittenInFieldOrderAndReadsBackTheSame) {
  // The quote in the name checks escaping, and 0.3f checks that a float is written as 0.3 and not
  // with the digits of its nearest double.
  const Knobs k{0.3f, 7, false, "n\"q", Mode::Loud, Mode::Loud, -12.5f};
  const std::string text = Engine::StoredRecordText(k);
  EXPECT_EQ(text, R"({"Volume":0.3,"Count":7,"On":false,"Name":"n\"q","Kept":1,"Named":"Loud",)"
                  R"("Gain":-12.5})");
  std::vector<std::string> problems;
  EXPECT_EQ(Engine::ReadStoredRecord<Knobs>(text, "k.json", problems, 8), k);
  EXPECT_TRUE(problems.empty());
}

}  // namespace
