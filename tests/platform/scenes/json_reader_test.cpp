// The JSON reader of every content file, through SceneFiles::parse: what strict JSON reads as,
// and every kind of refusal with its place.
#include <gtest/gtest.h>

#include <string>

#include "platform/scenes/json_document.h"

namespace {

using tb::JsonValue;
using Type = JsonValue::Type;

// The name "t.json" opens the messages checked in this suite. Callers either hold the returned
// pointer in a local or finish with the value in the same expression, so the document outlives the
// JsonValue objects taken from it.
std::shared_ptr<tb::SceneFiles::Document> read(const std::string& text) {
    return tb::SceneFiles::parse(text, "t.json");
}

// Turns the outcome of a parse into text: the message of a LoadError, or "" when the text was
// accepted. Another kind of exception passes through and fails the test that called it.
std::string refusal(const std::string& text) {
    try {
        read(text);
    } catch (const tb::LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReader, StringsAreUnescapedAndUtf8KeptAsWritten) {
    auto doc = read(R"(["plain", "a\"b\\c\/d\b\f\n\r\t", "\u00e9\ud83d\ude00", "é😀", ""])");
    std::vector<std::string> got;
    for (JsonValue v : doc->root().elements()) got.emplace_back(v.string());
    EXPECT_EQ(got, (std::vector<std::string>{"plain", "a\"b\\c/d\b\f\n\r\t", "\xC3\xA9\xF0\x9F\x98\x80",
                                             "\xC3\xA9\xF0\x9F\x98\x80", ""}));
}

TEST(JsonReader, NumbersKeepTheirKind) {
    struct Case {
        const char* text;
        Type type;
        double value;
    };
    // A minus sign makes a whole number Integer, even for -0, and no sign makes it Unsigned. As
    // doubles, 18446744073709551615 and the number after it round to the same value, so for those
    // two rows the type is what tells the kinds apart.
    for (const Case& c :
         {Case{"-5", Type::Integer, -5}, Case{"5", Type::Unsigned, 5}, Case{"-0", Type::Integer, 0},
          Case{"18446744073709551615", Type::Unsigned, 18446744073709551615.0},
          // Whole numbers beyond 64 bits become doubles, as the writing library made them.
          Case{"18446744073709551616", Type::Float, 18446744073709551616.0},
          Case{"-9223372036854775809", Type::Float, -9223372036854775809.0}, Case{"1.5e3", Type::Float, 1500},
          Case{"2E-2", Type::Float, 0.02},
          // Closer to zero than a double reaches: zero, not an error.
          Case{"1e-400", Type::Float, 0}}) {
        auto doc = read(c.text);
        EXPECT_EQ(doc->root().type(), c.type) << c.text;
        EXPECT_DOUBLE_EQ(doc->root().number(), c.value) << c.text;
    }
    // The lowest signed 64-bit number is still an Integer, read here without passing through a
    // double; one less is the Float row above.
    EXPECT_EQ(read("-9223372036854775808")->root().integer(), INT64_MIN);
}

TEST(JsonReader, AKeyGivenAgainKeepsItsLastValueAndTheOrderOfTheRest) {
    // Small objects and large ones (over eight keys) are searched differently.
    for (const std::string& filler :
         {std::string(), std::string(R"("c":0,"d":0,"e":0,"f":0,"g":0,"h":0,"i":0,"j":0,)")}) {
        // With the filler, twelve members are written under ten different keys; without it, four
        // under two. Both objects must drop the first two values of "a".
        auto doc = read(R"({"a": 1, "b": 2, )" + filler + R"("a": 3, "a": 4})");
        JsonValue root = doc->root();
        EXPECT_EQ(root.find("a").number(), 4);
        EXPECT_EQ(root.size(), filler.empty() ? 2u : 10u);
        std::string keys;
        for (auto [key, value] : root.members())
            keys += std::string(key) + "=" + std::to_string(int(value.number())) + " ";
        // The surviving "a" stands where it was last written, after "b" and the filler, and not
        // where the key first appeared.
        EXPECT_EQ(keys.substr(0, 4), "b=2 ");
        EXPECT_EQ(keys.substr(keys.size() - 4), "a=4 ");
        // The conversion to the writing library's value must settle repeated keys as find does.
        EXPECT_EQ(tb::toJson(root)["a"], 4);
    }
}

TEST(JsonReader, AMissingOrMistypedValueReadsAsNothing) {
    auto doc = read(R"({"n": 1, "s": "x", "o": {}, "l": [true, null]})");
    JsonValue root = doc->root();
    // A failed lookup gives a value that tests false and can still be asked for more, so loading
    // code can chain find and read without checking every step.
    EXPECT_FALSE(root.find("absent"));
    EXPECT_FALSE(root.find("absent").isNull()) << "a missing key is not a null";
    EXPECT_EQ(root.find("absent").string(), "");
    EXPECT_EQ(root.find("n").string(), "");
    EXPECT_EQ(root.find("s").number(), 0);
    EXPECT_FALSE(root.find("n").find("x"));
    EXPECT_EQ(root.find("o").size(), 0u);
    // A string has no elements, so its size is 0 and not its length of 1.
    EXPECT_EQ(root.find("s").size(), 0u);
    EXPECT_EQ(root.find("l").size(), 2u);
    EXPECT_EQ(std::string(root.find("l").typeName()), "array");
    EXPECT_EQ(std::string(root.find("n").typeName()), "number");
}

TEST(JsonReader, ByteOrderMarkAndNestingToTheLimitAreRead) {
    EXPECT_EQ(read("\xEF\xBB\xBF{\"a\": 1}")->root().find("a").number(), 1);
    // The outermost value is at depth 0, so a limit of 128 admits 129 brackets inside one another.
    std::string deepest =
        std::string(tb::SceneFiles::kMaxDepth + 1, '[') + std::string(tb::SceneFiles::kMaxDepth + 1, ']');
    EXPECT_EQ(refusal(deepest), "");
    // One more bracket makes 130, and the refusal points at the innermost opening one, in column
    // 130.
    EXPECT_EQ(refusal("[" + deepest + "]"), "t.json: nested deeper than 128 levels at line 1, column 130");
    // A key counts as nested in its object.
    EXPECT_EQ(refusal(std::string(128, '[') + "{\"k\": 1}" + std::string(128, ']')),
              "t.json: nested deeper than 128 levels at line 1, column 130");
}

struct Refused {
    const char* name;
    // A std::string, because one case holds a NUL byte that a plain C string would end at.
    std::string text;
    const char* expected;  // the start of the message
};

class JsonRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(JsonRefusals, NameThePlaceAndTheFault) {
    std::string error = refusal(GetParam().text);
    // rfind from position 0 can match only at the start, so this tests a prefix. Text that was
    // accepted gives "" and fails here too.
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JsonRefusals,
    ::testing::Values(
        Refused{"Empty", "",
                "t.json: malformed JSON at line 1, column 1: unexpected end of the text; expected a value"},
        Refused{"TrailingComma", "[1,\n ]",
                "t.json: malformed JSON at line 2, column 2: unexpected ']'; expected a value"},
        Refused{"TrailingMemberComma", R"({"a": 1,})",
                "t.json: malformed JSON at line 1, column 9: unexpected '}'; expected a key"},
        Refused{"MissingColon", R"({"a" 1})",
                "t.json: malformed JSON at line 1, column 6: unexpected '1'; expected ':'"},
        Refused{"MissingComma", R"([1 2])",
                "t.json: malformed JSON at line 1, column 4: unexpected '2'; expected ',' or ']'"},
        Refused{"Unclosed", R"({"a": [1)",
                "t.json: malformed JSON at line 1, column 9: unexpected end of the text"},
        Refused{"LeadingZero", "01",
                "t.json: malformed JSON at line 1, column 2: unexpected '1' after the end"},
        Refused{"BareFraction", "[1.]", "t.json: malformed JSON at line 1, column 2: invalid number"},
        Refused{"LoneMinus", "-", "t.json: malformed JSON at line 1, column 1: invalid number"},
        Refused{"PlusSign", "+1", "t.json: malformed JSON at line 1, column 1: unexpected '+'"},
        Refused{"Literal", "[tru]", "t.json: malformed JSON at line 1, column 2: invalid literal"},
        Refused{"Comment", "// no\n1", "t.json: malformed JSON at line 1, column 1: unexpected '/'"},
        Refused{"UnclosedString", "[\"abc",
                "t.json: malformed JSON at line 1, column 2: a string without its closing quote"},
        Refused{"ControlCharacter", "\"a\tb\"",
                "t.json: malformed JSON at line 1, column 3: a control character"},
        Refused{"UnknownEscape", R"("a\x")",
                "t.json: malformed JSON at line 1, column 3: invalid escape \\x"},
        Refused{"ShortUnicodeEscape", R"("\u12")",
                "t.json: malformed JSON at line 1, column 2: a \\u escape needs four"},
        Refused{"LoneHighSurrogate", R"("\ud83d!")",
                "t.json: malformed JSON at line 1, column 2: a \\u escape of a high"},
        Refused{"LoneLowSurrogate", R"("\ude00")",
                "t.json: malformed JSON at line 1, column 2: a \\u escape of a lone low"},
        Refused{"BadUtf8", "\"a\xFF\"",
                "t.json: malformed JSON at line 1, column 3: ill-formed UTF-8 (byte 0xFF)"},
        Refused{"OverlongUtf8", "\"\xC0\xAF\"",
                "t.json: malformed JSON at line 1, column 2: ill-formed UTF-8"},
        Refused{"EncodedSurrogate", "\"\xED\xA0\x80\"",
                "t.json: malformed JSON at line 1, column 2: ill-formed UTF-8"},
        Refused{"TruncatedUtf8", "\"\xE2\x82\"",
                "t.json: malformed JSON at line 1, column 2: ill-formed UTF-8"},
        Refused{"NulByte", std::string("[1,\0]", 5),
                "t.json: malformed JSON at line 1, column 4: unexpected byte 0x00"},
        Refused{"NumberOverflow", "[-1e400]",
                "t.json: unreadable JSON at line 1, column 2: number overflow parsing '-1e400'"},
        Refused{"WholeNumberOverflow", "1" + std::string(400, '0'),
                "t.json: unreadable JSON at line 1, column 1: number overflow"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
