#include "platform/foundation/PropertyList.h"
#include "tests/harness/PropertyListBytes.h"
#include "tests/harness/TemporaryFolder.h"
#include "tests/harness/ThreadWithStack.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace PropertyList = platform::foundation::PropertyList;
namespace binary = harness::binary;
using harness::xmlList;
using platform::foundation::Data;
using platform::foundation::Dictionary;
using platform::foundation::Value;

namespace {

const std::string everyKind = xmlList(R"(<dict>
  <key>text</key><string>Grüße &amp; more</string>
  <key>integer</key><integer>42</integer>
  <key>negative</key><integer>-7</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>data</key><data>AAEC/w==</data>
  <key>date</key><date>2001-01-01T00:01:00Z</date>
  <key>list</key><array><string>a</string><integer>1</integer></array>
  <key>nested</key><dict><key>CLIENT_ID</key><string>client</string></dict>
</dict>)");

const Dictionary everyKindValues{
    {"text", Value::text("Grüße & more")},
    {"integer", Value::integer(42)},
    {"negative", Value::integer(-7)},
    {"real", Value::real(2.5)},
    {"yes", Value::boolean(true)},
    {"no", Value::boolean(false)},
    {"data", Value::data(Data{0, 1, 2, 255})},
    {"date", Value::real(60.0)},
    {"list", Value::array({Value::text("a"), Value::integer(1)})},
    {"nested", Value::dictionary({{"CLIENT_ID", Value::text("client")}})},
};

/// The binary form of an XML list, written by the library itself.
std::string binaryOf(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

/// What the innermost container of a nesting holds.
enum class Innermost { Value, Nothing };

/// A dictionary at the root and arrays under its key "a", `levels` containers in all (the root is
/// the first), the innermost holding `true` or nothing (written as an empty element in XML).
std::string nestedXml(std::size_t levels, Innermost innermost, const std::string& outermostArray = "<array>") {
    std::string opening;
    std::string closing;
    for (std::size_t level = 2; level <= levels; ++level) {
        if (level == levels && innermost == Innermost::Nothing) {
            opening += "<array/>";
        } else {
            opening += level == 2 ? outermostArray : "<array>";
            closing += "</array>";
        }
    }
    return xmlList("<dict><key>a</key>" + opening + (innermost == Innermost::Value ? "<true/>" : "") + closing +
                   "</dict>");
}

std::string nestedBinary(std::size_t levels, Innermost innermost) {
    std::vector<std::string> objects{innermost == Innermost::Value ? std::string(1, '\x09') : binary::array({})};
    const std::size_t arrays = innermost == Innermost::Value ? levels - 1 : levels - 2; // around the first object
    for (std::size_t i = 0; i < arrays; ++i)
        objects.push_back(binary::array({static_cast<std::uint32_t>(objects.size())})); // the one before it
    return binary::underKeyA(objects, static_cast<std::uint32_t>(objects.size()));
}

/// What either nesting reads as.
Dictionary nestedValues(std::size_t levels, Innermost innermost) {
    Value value = innermost == Innermost::Value ? Value::array({Value::boolean(true)}) : Value::array({});
    for (std::size_t level = 3; level <= levels; ++level) value = Value::array({value});
    return Dictionary{{"a", value}};
}

/// Each array holds the one before it twice: 2^levels values once unfolded, in a few hundred bytes.
std::string sharedReferenceBomb(std::size_t levels) {
    std::vector<std::string> objects{binary::array({})};
    for (std::uint32_t i = 1; i < levels; ++i) objects.push_back(binary::array({i, i}));
    return binary::underKeyA(objects, static_cast<std::uint32_t>(levels));
}

/// A "GoogleService-Info.plist" of the maximum size that opens array after array behind a DOCTYPE
/// whose internal subset holds "> <!--": the parser skips the subset up to "]>" and goes down
/// through every array, while a screening that ends the DOCTYPE at its first '>' takes the rest
/// for a comment, which the file closes just before its closing tag.
std::string arraysBehindAnInternalSubset() {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist [ > <!-- ]>\n"
                             "<plist version=\"1.0\"><dict><key>CLIENT_ID</key>";
    const std::string tail = "--></plist>";
    const std::string array = "<array>";
    std::string list = head;
    while (list.size() + array.size() + tail.size() <= PropertyList::maximumSize) list += array;
    return list + tail;
}

std::vector<std::string> keysOf(const Dictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& entry : dictionary.entries()) keys.push_back(entry.first);
    return keys;
}

} // namespace

TEST(PropertyList, ReadsEveryKindOfValueFromXmlAndBinaryAlikeInTheFilesOrder) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"xml", everyKind}, {"binary", binaryOf(everyKind)}};
    for (const auto& c : cases) {
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(c.bytes);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(*read, everyKindValues) << c.name << ": " << Value::dictionary(*read).describe();
        EXPECT_EQ(keysOf(*read), keysOf(everyKindValues)) << c.name;
    }
}

TEST(PropertyList, AcceptsValidListsOfUnusualShape) {
    const struct {
        const char* name;
        std::string bytes;
        Value expectedA;
    } cases[] = {
        {"comment that holds tags", xmlList("<!-- </dict><dict><dict> --><dict><key>a</key><true/></dict>"),
         Value::boolean(true)},
        {"character data that holds tags", xmlList("<dict><key>a</key><string><![CDATA[<dict>]]></string></dict>"),
         Value::text("<dict>")},
        {"empty containers", xmlList("<dict><key>a</key><array/><key>b</key><dict/></dict>"), Value::array({})},
        {"trailing white space", xmlList("<dict><key>a</key><integer>1</integer></dict>") + "\n\t \n",
         Value::integer(1)},
        {"a DOCTYPE with a system identifier",
         xmlList("<dict><key>a</key><true/></dict>",
                 "<!DOCTYPE plist SYSTEM \"file://localhost/System/Library/DTDs/PropertyList.dtd\">"),
         Value::boolean(true)},
        {"tags with white space and attributes",
         xmlList("<dict\n><key >a</key\t><array x=\"1\" y=\"a/b\"><true\r\n/></array ><key>b</key><dict /></dict>"),
         Value::array({Value::boolean(true)})},
        {"a processing instruction that holds tags", xmlList("<?pi <dict> > ?><dict><key>a</key><true/></dict>"),
         Value::boolean(true)},
        {"a comment after the closing tag", xmlList("<dict><key>a</key><integer>1</integer></dict>") + "<!-- end -->",
         Value::integer(1)},
        {"white space and a comment after the closing tag",
         xmlList("<dict><key>a</key><integer>1</integer></dict>") + "\n\f<!-- end -->\n", Value::integer(1)},
        {"anything after the closing tag, which is never read",
         xmlList("<dict><key>a</key><integer>1</integer></dict>") + "<dict><array>" + std::string(1, '\0') + "<!--",
         Value::integer(1)},
    };
    for (const auto& c : cases) {
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(c.bytes);
        ASSERT_TRUE(read) << c.name;
        ASSERT_TRUE(read->get("a")) << c.name;
        EXPECT_EQ(*read->get("a"), c.expectedA) << c.name;
    }
}

TEST(PropertyList, GivesNoneForInputThatIsNotADictionaryListOrIsBrokenOrHostile) {
    const std::string oversized =
        xmlList("<dict><key>a</key><string>" + std::string(PropertyList::maximumSize, 'x') + "</string></dict>");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"plain text", "hello, world"},
        {"random bytes", std::string("\x01\xff\x00\x7f\x80 <", 7)},
        {"array at the root", xmlList("<array><string>a</string></array>")},
        {"text at the root", xmlList("<string>a</string>")},
        {"integer at the root, binary", binaryOf(xmlList("<integer>3</integer>"))},
        {"array at the root, binary", binaryOf(xmlList("<array><true/></array>"))},
        {"xml cut in half", everyKind.substr(0, everyKind.size() / 2)},
        {"xml without its closing tags", everyKind.substr(0, everyKind.rfind("</dict>"))},
        {"xml whose closing tag is inside a comment",
         everyKind.substr(0, everyKind.rfind("</plist>")) + "<!-- </plist> -->"},
        {"xml closed while a dictionary is open", xmlList("<dict><key>a</key><dict><key>b</key><true/></dict>")},
        // The parser ends a DOCTYPE after its internal subset and a tag after its quoted values,
        // so a '>' in either could hide from the checks what the parser reads.
        {"a DOCTYPE with an internal subset",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist [ <!ELEMENT plist ANY> ]>")},
        {"a list behind an internal subset that holds the start of a comment",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist [ > <!-- ]>") + "--></plist>"},
        {"a list behind a DOCTYPE whose identifier holds the start of a comment",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist PUBLIC \"a><!--\" \"b\">") + "--></plist>"},
        {"a list behind an attribute that holds the start of a comment",
         "<plist version=\"><!--\"><dict><key>a</key><true/></dict></plist>--></plist>"},
        {"a nesting past the depth limit with one opening tag made to look empty",
         nestedXml(PropertyList::maximumDepth + 1, Innermost::Value, "<array x=\"/>\">")},
        {"a declaration other than a DOCTYPE", xmlList("<dict><key>a</key><true/></dict>", "<!ELEMENT plist ANY>")},
        {"a NUL byte before the closing tag",
         xmlList("<dict><key>a</key><string>x" + std::string(1, '\0') + "</string></dict>")},
        {"binary cut in half", binaryOf(everyKind).substr(0, binaryOf(everyKind).size() / 2)},
        {"binary header only", "bplist00"},
        {"over the size limit", oversized},
        {"binary nested a hundred thousand deep", nestedBinary(100000, Innermost::Nothing)},
        {"binary whose shared references unfold into 2^40 values", sharedReferenceBomb(40)},
        {"binary whose array holds itself", binary::underKeyA({binary::array({1})}, 1)},
        {"binary referring past its objects", binary::underKeyA({binary::array({99})}, 1)},
    };
    for (const auto& c : cases) {
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(c.bytes);
        EXPECT_FALSE(read) << c.name << ": " << (read ? Value::dictionary(*read).describe() : "");
    }
}

TEST(PropertyList, NestsArraysAndDictionariesAsDeepAsTheLimitCountingContainersAloneInBothForms) {
    constexpr std::size_t limit = PropertyList::maximumDepth; // the root dictionary is the first level
    const struct {
        const char* name;
        std::size_t levels;
        Innermost innermost;
        bool reads;
    } cases[] = {
        {"a value in the innermost of as many levels as the limit", limit, Innermost::Value, true},
        {"an empty array as the innermost of as many levels as the limit", limit, Innermost::Nothing, true},
        {"a value in the innermost of one level more", limit + 1, Innermost::Value, false},
        {"an empty array as the innermost of one level more", limit + 1, Innermost::Nothing, false},
    };
    for (const auto& c : cases) {
        const struct {
            const char* form;
            std::string bytes;
        } forms[] = {{"xml", nestedXml(c.levels, c.innermost)}, {"binary", nestedBinary(c.levels, c.innermost)}};
        for (const auto& form : forms) {
            const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(form.bytes);
            if (c.reads) {
                EXPECT_EQ(read, nestedValues(c.levels, c.innermost)) << form.form << ", " << c.name;
            } else {
                EXPECT_FALSE(read) << form.form << ", " << c.name;
            }
        }
    }
}

TEST(PropertyList, NeverCrashesOnAnyPrefixOrAnyOneCorruptedByteOfARealList) {
    for (const std::string& list : {everyKind, binaryOf(everyKind)}) {
        for (std::size_t length = 0; length < list.size(); ++length)
            (void)PropertyList::dictionaryFromBytes(std::string_view(list).substr(0, length));
        for (std::size_t position = 0; position < list.size(); ++position) {
            for (const char replacement : {'\x00', '\x0f', '\x7f', '\xff', '<'}) {
                std::string corrupted = list;
                corrupted[position] = replacement;
                (void)PropertyList::dictionaryFromBytes(corrupted);
            }
        }
    }
    SUCCEED() << "every prefix and corruption was read without a crash";
}

TEST(PropertyList, ReadsFilesAndGivesNoneForWhatCannotBeRead) {
    harness::TemporaryFolder folder;
    const auto xml = folder.write("GoogleService-Info.plist", everyKind);
    const auto binaryFile = folder.write("binary.plist", binaryOf(everyKind));
    const auto oversized = folder.write("big.plist", std::string(PropertyList::maximumSize + 1, ' ') + everyKind);
    const std::string padded = everyKind + std::string(PropertyList::maximumSize - everyKind.size(), ' ');
    const auto atTheLimit = folder.write("limit.plist", padded);

    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(xml), everyKindValues);
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(binaryFile), everyKindValues);
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(folder.path() / "missing.plist"));
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(folder.path())) << "a folder";
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(oversized));
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(atTheLimit), everyKindValues) << "a file of the maximum size";
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile("/dev/zero")) << "an endless file";
}

TEST(PropertyList, ReadsOnASmallStackAndNeverParsesWhatADoctypeHidesFromItsChecks) {
    harness::TemporaryFolder folder;
    const auto hostile = folder.write("Hostile/GoogleService-Info.plist", arraysBehindAnInternalSubset());
    const auto real = folder.write("Real/GoogleService-Info.plist", everyKind);
    ASSERT_LE(std::filesystem::file_size(hostile), PropertyList::maximumSize);

    constexpr std::size_t smallStack = 512 * 1024;
    const auto [hostileRead, realRead] = harness::onThreadWithStack(smallStack, [&] {
        return std::pair(PropertyList::dictionaryWithContentsOfFile(hostile),
                         PropertyList::dictionaryWithContentsOfFile(real));
    });
    EXPECT_FALSE(hostileRead) << "about 150,000 arrays behind an internal subset";
    EXPECT_EQ(realRead, everyKindValues) << "a list with the standard DOCTYPE";
}
