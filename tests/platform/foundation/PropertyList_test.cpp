/*
 * Checks how PropertyList reads dictionary property lists from bytes and from files, in XML and in
 * binary, where the binary form is either written by libplist or built by the harness. Cases cover
 * every kind of value and the order of keys, markup that hides tags, and the refusal of input that
 * is not a dictionary, is broken, or is hostile. They also test the size, depth and unfolded-value
 * limits at their bounds and one step past them. Several reads run on a 512 KiB thread, and one
 * test calls detail::readTree directly with the same limits.
 */
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/detail/PropertyListTree.h"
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
namespace detail = platform::foundation::detail;
using harness::repeated;
using harness::xmlList;
using platform::foundation::Data;
using platform::foundation::Dictionary;
using platform::foundation::Value;

namespace {

// One value of each kind in a single dictionary. Its keys are not in sorted order, so the order in
// which they are read can be checked.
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

// The date 2001-01-01T00:01:00Z reads as the real 60.0, the number of seconds since the start of
// 2001.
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
    // libplist parses the XML and writes it back as binary, so the binary cases match what that
    // library produces.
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
    // Level 1 is the root dictionary, so arrays begin at level 2. For 3 levels with Value, the
    // opening is "<array><array>" around <true/>; with Nothing, level 3 is "<array/>", giving
    // dict, array and empty array, again 3 containers. outermostArray replaces only the opening
    // tag of level 2.
    std::string opening;
    std::string closing;
    for (std::size_t level = 2; level <= levels; ++level) {
        // An empty innermost array is one self-closing element, so it adds no closing tag.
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
    // objects[0] is the innermost: the one-byte value or an empty array. An empty innermost array
    // is itself a level, so it needs one wrapping array fewer.
    std::vector<std::string> objects{innermost == Innermost::Value ? std::string(1, '\x09') : binary::array({})};
    const std::size_t arrays = innermost == Innermost::Value ? levels - 1 : levels - 2; // around the first object
    for (std::size_t i = 0; i < arrays; ++i)
        objects.push_back(binary::array({static_cast<std::uint32_t>(objects.size())})); // the one before it
    return binary::underKeyA(objects, static_cast<std::uint32_t>(objects.size()));
}

/// What either nesting reads as.
Dictionary nestedValues(std::size_t levels, Innermost innermost) {
    // Matches both builders: for 2 levels it is [true] or [], and each level from 3 on wraps it in
    // one more array.
    Value value = innermost == Innermost::Value ? Value::array({Value::boolean(true)}) : Value::array({});
    for (std::size_t level = 3; level <= levels; ++level) value = Value::array({value});
    return Dictionary{{"a", value}};
}

/// Each array holds the one before it twice: 2^levels values once unfolded, in a few hundred bytes.
std::string sharedReferenceBomb(std::size_t levels) {
    // With 40 levels this stays a few hundred bytes, far under the size limit, so its refusal
    // cannot come from size.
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
    // Seven-byte "<array>" tags are added only while the tail still fits, so the file is at most
    // maximumSize bytes and is never refused for its size.
    std::string list = head;
    while (list.size() + array.size() + tail.size() <= PropertyList::maximumSize) list += array;
    return list + tail;
}

// The keys in the dictionary's own order, so that order can be checked apart from the values.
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
        // Both forms must give equal values and the file's key order rather than sorted order.
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(c.bytes);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(*read, everyKindValues) << c.name << ": " << Value::dictionary(*read).describe();
        EXPECT_EQ(keysOf(*read), keysOf(everyKindValues)) << c.name;
    }
}

// Lists that are valid but unusual: tags inside comments, CDATA or processing instructions, white
// space and attributes in tags, content after the closing tag, and markup in which a '>' does not
// end it. Each must still read.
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
         xmlList("<dict><key>a</key><integer>1</integer></dict>") + "<dict><array><!--", Value::integer(1)},
        {"a closing tag hidden in a comment, all the values read",
         "<plist version=\"1.0\"><dict><key>a</key><true/></dict><!-- </plist> -->", Value::boolean(true)},
        // Markup in which a '>' does not end what it is in: read as libplist reads it, within the limits.
        {"a DOCTYPE with an internal subset",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist [ <!ELEMENT plist ANY> ]>"),
         Value::boolean(true)},
        {"a list behind an internal subset that holds the start of a comment",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist [ > <!-- ]>") + "--></plist>",
         Value::boolean(true)},
        {"a list behind a DOCTYPE whose identifier holds the start of a comment",
         xmlList("<dict><key>a</key><true/></dict>", "<!DOCTYPE plist PUBLIC \"a><!--\" \"b\">") + "--></plist>",
         Value::boolean(true)},
        {"a list behind an attribute that holds the start of a comment",
         "<plist version=\"><!--\"><dict><key>a</key><true/></dict></plist>--></plist>", Value::boolean(true)},
        {"a list behind processing instructions that hold quoted markup",
         xmlList("<dict><key>a</key><?x \"?><!--\"?><array><?y \"-->\"?></array></dict>"), Value::array({})},
    };
    // Each case puts its value under the key "a", so reading "a" shows the parser got past
    // whatever markup came before it.
    for (const auto& c : cases) {
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(c.bytes);
        ASSERT_TRUE(read) << c.name;
        ASSERT_TRUE(read->get("a")) << c.name;
        EXPECT_EQ(*read->get("a"), c.expectedA) << c.name;
    }
}

// Each input must read as none: not a property list, no dictionary at the root, cut short, past a
// limit, holding a NUL, or with references that loop back, point past the objects, or unfold
// without bound.
TEST(PropertyList, GivesNoneForInputThatIsNotADictionaryListOrIsBrokenOrHostile) {
    const std::string nul(1, '\0');
    // maximumSize bytes of text alone, plus the surrounding markup, make the list larger than the
    // limit.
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
        {"xml closed while a dictionary is open", xmlList("<dict><key>a</key><dict><key>b</key><true/></dict>")},
        {"a nesting past the depth limit with one opening tag made to look empty",
         nestedXml(PropertyList::maximumDepth + 1, Innermost::Value, "<array x=\"/>\">")},
        {"a nesting past the depth limit behind processing instructions that hold quoted markup",
         xmlList("<dict><key>a</key><?x \"?><!--\"?>" + repeated("<array>", PropertyList::maximumDepth) +
                 "<?y \"-->\"?>" + repeated("</array>", PropertyList::maximumDepth) + "</dict>")},
        {"a declaration other than a DOCTYPE", xmlList("<dict><key>a</key><true/></dict>", "<!ELEMENT plist ANY>")},
        // libplist aborts on a text holding a NUL character and cuts a key at one without a word.
        {"a text holding a NUL", xmlList("<dict><key>a</key><string>x" + nul + "y</string></dict>")},
        {"a key holding a NUL", xmlList("<dict><key>a" + nul + "b</key><string>x</string></dict>")},
        {"a text holding a NUL behind a processing instruction that holds a closing tag",
         xmlList("<dict><key>a</key><true/><?x \"?></dict></plist>\"?><key>B</key><string>y" + nul +
                 "z</string></dict>")},
        {"a NUL byte after the closing tag", xmlList("<dict><key>a</key><true/></dict>") + nul},
        {"binary, a text holding a NUL", binary::underKeyA({binary::asciiText("x" + nul + "y")}, 1)},
        {"binary, a UTF-16 text holding a NUL", binary::underKeyA({binary::utf16Text({'x', 0, 'y'})}, 1)},
        {"binary, a key holding a NUL",
         binary::list({binary::asciiText("a" + nul + "b"), std::string(1, '\x09'), binary::dictionary(0, 1)}, 2)},
        {"binary, a UTF-16 key holding a NUL",
         binary::list({binary::utf16Text({'a', 0}), std::string(1, '\x09'), binary::dictionary(0, 1)}, 2)},
        {"binary cut in half", binaryOf(everyKind).substr(0, binaryOf(everyKind).size() / 2)},
        {"binary header only", "bplist00"},
        {"over the size limit", oversized},
        {"binary nested a hundred thousand deep", nestedBinary(100000, Innermost::Nothing)},
        {"binary whose shared references unfold into 2^40 values", sharedReferenceBomb(40)},
        {"binary whose array holds itself", binary::underKeyA({binary::array({1})}, 1)},
        {"binary referring past its objects", binary::underKeyA({binary::array({99})}, 1)},
    };
    // On failure, the message shows what was read, so a case that was wrongly accepted can be
    // seen.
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
    // Each case is tried as XML and as binary, at exactly the depth limit and one level past it,
    // with either a value or an empty array innermost, so an empty container counts as a level
    // like any other.
    for (const auto& c : cases) {
        const struct {
            const char* form;
            std::string bytes;
        } forms[] = {{"xml", nestedXml(c.levels, c.innermost)}, {"binary", nestedBinary(c.levels, c.innermost)}};
        for (const auto& form : forms) {
            const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(form.bytes);
            if (c.reads) {
                // A list that reads must equal what nestedValues builds, so the innermost value
                // and every level have survived.
                EXPECT_EQ(read, nestedValues(c.levels, c.innermost)) << form.form << ", " << c.name;
            } else {
                EXPECT_FALSE(read) << form.form << ", " << c.name;
            }
        }
    }
}

TEST(PropertyList, NeverCrashesOnAnyPrefixOrAnyOneCorruptedByteOfARealList) {
    // Every prefix, and every position with each of five replacement bytes, is read. The results
    // are ignored; the test only needs each read to return.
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

// dictionaryWithContentsOfFile reads XML and binary files alike, and gives none for a missing
// path, a folder, an oversized file or an endless file.
TEST(PropertyList, ReadsFilesAndGivesNoneForWhatCannotBeRead) {
    harness::TemporaryFolder folder;
    const auto xml = folder.write("GoogleService-Info.plist", everyKind);
    const auto binaryFile = folder.write("binary.plist", binaryOf(everyKind));
    // maximumSize + 1 spaces before the list put the file past the limit, while padded is exactly
    // maximumSize bytes long and must still read.
    const auto oversized = folder.write("big.plist", std::string(PropertyList::maximumSize + 1, ' ') + everyKind);
    const std::string padded = everyKind + std::string(PropertyList::maximumSize - everyKind.size(), ' ');
    const auto atTheLimit = folder.write("limit.plist", padded);

    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(xml), everyKindValues);
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(binaryFile), everyKindValues);
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(folder.path() / "missing.plist"));
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(folder.path())) << "a folder";
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile(oversized));
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(atTheLimit), everyKindValues) << "a file of the maximum size";
    // /dev/zero never ends, so the read has to stop once the limit is passed instead of reading on
    // to an end.
    EXPECT_FALSE(PropertyList::dictionaryWithContentsOfFile("/dev/zero")) << "an endless file";
}

// The hostile files hide deep nesting or a NUL from a check that treats any '>' as ending the
// markup it is in. Each must be refused on the small stack.
TEST(PropertyList, RefusesListsThatHideTheirNestingOrANulFromMarkupCheckersOnASmallStack) {
    harness::TemporaryFolder folder;
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } hostile[] = {
        {"about 150,000 arrays behind an internal subset that holds the start of a comment",
         arraysBehindAnInternalSubset()},
        // libplist skips quoted text inside a processing instruction before it looks for its end.
        {"60,000 arrays between processing instructions that hold the start and the end of a comment",
         xmlList("<dict><key>CLIENT_ID</key><?x \"?><!--\"?>" + repeated("<array>", 60000) + "<?y \"-->\"?>" +
                 repeated("</array>", 60000) + "</dict>")},
        {"a text holding a NUL behind a processing instruction that holds the closing tags",
         xmlList("<dict><key>A</key><string>x</string><?x \"?></dict></plist>\"?><key>B</key><string>y" + nul +
                 "z</string></dict>")},
    };
    const auto real = folder.write("Real/GoogleService-Info.plist", everyKind);

    // Every read below runs on a thread with this 512 KiB stack, the real list as well as the
    // hostile ones.
    constexpr std::size_t smallStack = 512 * 1024;
    for (const auto& c : hostile) {
        const auto path = folder.write("Hostile/GoogleService-Info.plist", c.bytes);
        // The file fits within the size limit, so its refusal must come from the nesting or NUL
        // checks and not from its size.
        ASSERT_LE(std::filesystem::file_size(path), PropertyList::maximumSize) << c.name;
        const std::optional<Dictionary> read =
            harness::onThreadWithStack(smallStack, [&] { return PropertyList::dictionaryWithContentsOfFile(path); });
        EXPECT_FALSE(read) << c.name;
    }
    EXPECT_EQ(harness::onThreadWithStack(smallStack, [&] { return PropertyList::dictionaryWithContentsOfFile(real); }),
              everyKindValues)
        << "a list with the standard DOCTYPE";
}

TEST(PropertyList, TheTreeIsMeasuredOnALargeStackWhateverChecksCameBefore) {
    // The same depth and value limits as the public readers, given to readTree directly so that
    // the checks made before it are bypassed.
    constexpr detail::PropertyListLimits limits{.maximumDepth = PropertyList::maximumDepth,
                                                .maximumValues = PropertyList::maximumUnfoldedValues};
    const std::string head = "<plist version=\"1.0\"><dict><key>a</key>";
    // Each level takes "<array>" and "</array>", 7 + 8 = 15 bytes, so this is about as many closed
    // levels as fit in maximumSize after the head.
    const std::size_t levels = (PropertyList::maximumSize - head.size()) / 15; // "<array>" and "</array>"
    const struct {
        const char* name;
        std::string bytes;
        std::optional<Dictionary> expected;
    } cases[] = {
        {"1 MiB of arrays opened and never closed, which libplist frees as it fails",
         head + repeated("<array>", (PropertyList::maximumSize - head.size()) / 7), std::nullopt},
        {"1 MiB of arrays opened and closed",
         head + repeated("<array>", levels) + repeated("</array>", levels) + "</dict></plist>", std::nullopt},
        // libplist takes time quadratic in a binary list's depth, so this one is not as deep as 1 MiB allows;
        // it still needs twice the small stack.
        {"binary arrays nested 20,000 deep", nestedBinary(20000, Innermost::Nothing), std::nullopt},
        {"a real list", everyKind, everyKindValues},
    };
    constexpr std::size_t smallStack = 512 * 1024;
    for (const auto& c : cases) {
        // Each case runs on a 512 KiB thread, so readTree must handle the depth itself. The first
        // three cases give none, and the real list reads in full.
        EXPECT_EQ(harness::onThreadWithStack(smallStack, [&] { return detail::readTree(c.bytes, limits); }), c.expected)
            << c.name;
    }
}

TEST(PropertyList, HoldsAsManyValuesAsTheLimitCountingEveryKeyInBothForms) {
    constexpr std::size_t limit = PropertyList::maximumUnfoldedValues;
    // The limit itself must read, and one value more must not, in both forms.
    for (const std::size_t values : {limit, limit + 1}) {
        // At the limit, the values are the root, the key "a", the array and limit - 3 members.
        // limit + 1 adds one more member.
        const std::size_t members = values - 3; // beside the root, its key "a" and the array
        const std::string xml = xmlList("<dict><key>a</key><array>" + repeated("<true/>", members) + "</array></dict>");
        const std::vector<std::uint64_t> shared(members, 0); // every member the one true, object 0
        // In binary, every member refers to one shared object, so values are counted as they
        // unfold, each reference separately, and not as they are stored.
        const std::string binaryList = binary::underKeyA({std::string(1, '\x09'), binary::array(shared)}, 2);
        for (const auto& [form, bytes] : {std::pair{"xml", xml}, std::pair{"binary", binaryList}}) {
            const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(bytes);
            if (values <= limit) {
                // The array must hold exactly limit - 3 members, so none were dropped to make it
                // fit.
                ASSERT_TRUE(read && read->get("a") && read->get("a")->asArray()) << form << ", " << values;
                EXPECT_EQ(read->get("a")->asArray()->size(), members) << form;
            } else {
                EXPECT_FALSE(read) << form << ", " << values;
            }
        }
    }
}

TEST(PropertyList, AKeyNamedTwiceKeepsItsFirstPlaceAndTakesItsLastValueInBothForms) {
    // "a" appears first with 1, and again after "b" with 3.
    const std::string xml = xmlList("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer><key>a</"
                                    "key><integer>3</integer></dict>");
    // The binary dictionary names "a" twice, as the XML does.
    const std::string binaryList = binary::list({binary::asciiText("a"), binary::asciiText("b"), "\x10\x01", "\x10\x02",
                                                 "\x10\x03", binary::container(0xD, 3, {0, 1, 0, 2, 3, 4})},
                                                5);
    for (const auto& [form, bytes] : {std::pair{"xml", xml}, std::pair{"binary", binaryList}}) {
        const std::optional<Dictionary> read = PropertyList::dictionaryFromBytes(bytes);
        ASSERT_TRUE(read && read->get("a")) << form;
        // The repeated "a" stays before "b" and takes the later value, 3.
        EXPECT_EQ(keysOf(*read), (std::vector<std::string>{"a", "b"})) << form;
        EXPECT_EQ(*read->get("a"), Value::integer(3)) << form;
    }
}
