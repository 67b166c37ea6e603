/*
 * Checks the binary object-graph reader and writer in three ways: graphs written and read back,
 * damaged or oversized streams that must be refused, and streams exchanged with a reference
 * serializer. Most tests build a graph with MakeObject and Add, turn it into bytes with MustWrite
 * and parse them with ReadBytes. Whole samples are compared as DescribeSample text, which the peer
 * program prints too, so one comparison serves both directions. Malformed streams come from
 * MakeHand, which lays out the bytes without the writer. The peer tests share one built peer and
 * are skipped where it is not available.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/nrbf/nrbf.h"
#include "engine/nrbf/sample.h"
#include "support/mono_peer.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::BuildSample;
using nrbf_test::DescribeSample;
using nrbf_test::SampleOptions;
using testing_support::MonoPeer;

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
// After a failed write the test goes on with whatever bytes there are.
std::vector<std::uint8_t> MustWrite(const Value& root) {
  WriteResult w = Write(root);
  EXPECT_TRUE(w) << (w.error ? w.error->what : "");
  return w.bytes;
}

ReadResult ReadBytes(const std::vector<std::uint8_t>& bytes, const ReadOptions& options = SampleOptions()) {
  return Read(std::span<const std::uint8_t>(bytes.data(), bytes.size()), options);
}

// Works on a successful result too: a test that searches this text for an expected error then
// fails on "<no error>" instead of reading an absent error.
std::string ErrorOf(const ReadResult& r) { return r.error ? r.error->what : "<no error>"; }

// ---- our writer and reader together ----

TEST(NrbfRoundTrip, SampleComesBackWithEveryValueAndSharedObjectsShared) {
  auto sample = BuildSample();
  std::vector<std::uint8_t> bytes = MustWrite(Value::Obj(sample));
  ReadResult r = ReadBytes(bytes);
  // The streamed part runs only when the assertion fails, so r.error is not touched on success.
  ASSERT_TRUE(r) << ErrorOf(r) << " at " << r.error->offset;
  EXPECT_EQ(DescribeSample(r.root), DescribeSample(Value::Obj(sample)));
  // Equal descriptions alone would also hold if neither graph shared the object, so the sharing is
  // checked by itself.
  EXPECT_NE(DescribeSample(r.root).find("shared is cards[1]=True"), std::string::npos);
}

TEST(NrbfRoundTrip, ChangingASharedObjectThroughOnePathShowsThroughTheOther) {
  auto item = MakeObject("Item");
  item->Add("upgradeLevel", Value::Int32(1));
  auto hero = MakeObject("Hero");
  hero->Add("weapon", Value::Obj(item));
  auto root = MakeObject("Root");
  // The same item hangs under the hero and in the inventory, so the stream must hold one object
  // reached by two paths.
  root->Add("heroes", Value::Obj(MakeList(TypeRef::Class("Hero"), {Value::Obj(hero)})));
  root->Add("inventory", Value::Obj(MakeList(TypeRef::Class("Item"), {Value::Obj(item)})));
  ReadOptions options;
  options.classes = {"Root", "Hero", "Item"};
  ReadResult r = ReadBytes(MustWrite(Value::Obj(root)), options);
  ASSERT_TRUE(r) << ErrorOf(r);
  auto heroes = ReadList(*r.root.AsObject()->Find("heroes"));
  auto inventory = ReadList(*r.root.AsObject()->Find("inventory"));
  ASSERT_TRUE(heroes && inventory);
  // Only the hero's path is written to. The inventory shows 7 instead of 1 only if the reader
  // resolved both references to the same Object.
  Object* worn = heroes->at(0).AsObject()->Find("weapon")->AsObject();
  *worn->Find("upgradeLevel") = Value::Int32(7);
  EXPECT_EQ(*inventory->at(0).AsObject()->Find("upgradeLevel")->As<std::int32_t>(), 7);
}

TEST(NrbfRoundTrip, ListsKeepPlatformCapacityWithDefaultSpareSlots) {
  auto list = MakeList(EnumType("Tint"), {MakeEnum("Tint", 5), MakeEnum("Tint", 5), MakeEnum("Tint", 5),
                                          MakeEnum("Tint", 5), MakeEnum("Tint", 5)});
  const Array* items = list->Find("_items")->AsArray();
  ASSERT_EQ(items->items.size(), 8u);  // grown 4 -> 8 as the platform's list does
  // Spare slots hold the element type's default: zero for an enum, null for a string.
  EXPECT_EQ(ReadEnum(items->items[7]), 0);
  auto strings = MakeList(TypeRef::Str(), {Value::Str("a")});
  EXPECT_EQ(strings->Find("_items")->AsArray()->items.size(), 4u);
  EXPECT_TRUE(strings->Find("_items")->AsArray()->items[3].IsNull());
  auto read = ReadList(Value::Obj(list));
  ASSERT_TRUE(read);
  // The array has 8 slots but the list holds 5 elements; ReadList must leave the spare ones out.
  EXPECT_EQ(read->size(), 5u);
}

TEST(NrbfRoundTrip, HashSizesFollowThePlatformsGrowth) {
  struct Case {
    std::size_t count;
    std::int32_t size;
  };
  // The size is the one reached by growing step by step, not the smallest prime that fits. Each
  // step doubles and goes up to a prime: 3, then 6 to 7, 14 to 17, 34 to 37. So 8 entries give 17
  // although 11 would hold them, and 18 no longer fit in 17 and give 37.
  for (Case c : {Case{0, 0}, Case{1, 3}, Case{3, 3}, Case{4, 7}, Case{8, 17}, Case{18, 37}, Case{300, 431}, Case{2000, 4049}}) {
    std::vector<std::string> names;
    std::vector<std::pair<std::string, Value>> entries;
    for (std::size_t i = 0; i < c.count; ++i) {
      names.push_back("n" + std::to_string(i));
      entries.emplace_back("n" + std::to_string(i), Value::Int32(1));
    }
    auto set = MakeStringHashSet(names);
    auto dictionary = MakeStringDictionary(TypeRef::Of(PrimitiveType::Int32), entries);
    EXPECT_EQ(*set->Find("Capacity")->As<std::int32_t>(), c.size) << c.count;
    EXPECT_EQ(*dictionary->Find("HashSize")->As<std::int32_t>(), c.size) << c.count;
    // Empty collections leave the contents member out altogether instead of storing an empty
    // array.
    EXPECT_EQ(set->Find("Elements") != nullptr, c.count > 0);
    EXPECT_EQ(dictionary->Find("KeyValuePairs") != nullptr, c.count > 0);
  }
}

TEST(NrbfRoundTrip, GuidTextAndFields) {
  // Upper and lower case digits are both accepted; formatting gives lower case only.
  auto g = ParseGuid("3F2504E0-4f89-11d3-9a0c-0305e82c3301");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->a, 0x3f2504e0u);
  EXPECT_EQ(g->b, 0x4f89u);
  EXPECT_EQ(g->d[7], 0x01u);
  EXPECT_EQ(FormatGuid(*g), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
  EXPECT_EQ(ReadGuid(GuidValue(*g)), g);
  // In order: empty, one digit short, a wrong separator, and digits that are not hexadecimal.
  for (const char* bad : {"", "3f2504e0-4f89-11d3-9a0c-0305e82c330", "3f2504e0x4f89-11d3-9a0c-0305e82c3301",
                          "3f2504e0-4f89-11d3-9a0c-0305e82c33zz"}) {
    EXPECT_FALSE(ParseGuid(bad)) << bad;
  }
}

TEST(NrbfRoundTrip, RecordWrittenByAnOlderBuildLoadsWithTheNewerMembersAbsent) {
  auto old_card = MakeObject("Card");
  old_card->Add("name", Value::Str("Aria"));
  ReadResult r = ReadBytes(MustWrite(Value::Obj(old_card)));
  ASSERT_TRUE(r) << ErrorOf(r);
  EXPECT_EQ(*r.root.AsObject()->Get<std::string>("name"), "Aria");
  // An absent member and one of another type both come back as null: "level" was never written,
  // and "name" is a string asked for as an integer.
  EXPECT_EQ(r.root.AsObject()->Find("level"), nullptr);
  EXPECT_EQ(r.root.AsObject()->Get<std::int32_t>("name"), nullptr);
}

TEST(NrbfRoundTrip, ReaderAcceptsAnyLibraryNameAndMatchesByClassName) {
  // The library name is stored in the stream but plays no part in the lookup; only "Card" has to
  // be among the registered classes.
  auto card = MakeObject("Card", "SomeOtherBuild, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
  card->Add("name", Value::Str("Aria"));
  ReadResult r = ReadBytes(MustWrite(Value::Obj(card)));
  ASSERT_TRUE(r) << ErrorOf(r);
  EXPECT_EQ(r.root.AsObject()->class_name, "Card");
}

TEST(NrbfRoundTrip, BytesAfterTheMessageEndAreIgnored) {
  std::vector<std::uint8_t> bytes = MustWrite(Value::Obj(BuildSample()));
  // Reading stops at the end record, so what follows is never parsed as a record.
  bytes.insert(bytes.end(), {0xFF, 0x00, 0x13, 0x37});
  ReadResult r = ReadBytes(bytes);
  ASSERT_TRUE(r) << ErrorOf(r);
}

TEST(NrbfWriter, RefusesValuesThatDoNotMatchTheirDeclaredType) {
  struct Case {
    const char* name;
    Value value;
    TypeRef type;
  };
  std::vector<Case> cases = {
      {"string in an int member", Value::Str("x"), TypeRef::Of(PrimitiveType::Int32)},
      {"int in a string member", Value::Int32(1), TypeRef::Str()},
      {"list in a string array member", Value::Obj(MakeList(TypeRef::Str(), {})), TypeRef::StringArray()},
      {"null in a bool member", Value(), TypeRef::Of(PrimitiveType::Boolean)},
  };
  for (const Case& c : cases) {
    auto o = MakeObject("Card");
    // The third argument sets the declared type apart from the value, which is how the mismatch
    // gets in. Write must find it.
    o->Add("m", c.value, c.type);
    WriteResult w = Write(o);
    EXPECT_FALSE(w) << c.name;
  }
  // A bare string cannot be the root of a stream.
  EXPECT_FALSE(Write(Value::Str("root")));
}

// ---- hostile input ----

TEST(NrbfReader, EveryTruncationOfAValidStreamIsRefused) {
  std::vector<std::uint8_t> bytes = MustWrite(Value::Obj(BuildSample()));
  ReadOptions options = SampleOptions();
  // Runs over each proper prefix, the empty one included. The full length is left out because it
  // is valid.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    ReadResult r = Read(std::span<const std::uint8_t>(bytes.data(), n), options);
    ASSERT_FALSE(r) << "prefix of " << n << " bytes was accepted";
    // The offset may equal n, since a cut stream can fail exactly at its end.
    EXPECT_LE(r.error->offset, n);
  }
}

// A small hand-made stream: a Card with a string and an object array of three slots.
struct Hand {
  // Type byte of the opening record; the reader must see 0 here to take the input as a stream at
  // all.
  std::uint8_t first = 0x00;
  // Must name an object in the stream; the Card has id 1.
  std::int32_t root = 1;
  // Must match the library record, which MakeHand always writes with id 2.
  std::int32_t class_library = 2;
  // Changes the count alone: MakeHand still writes two names and two types.
  std::int32_t member_count = 2;
  // Ids are unique across the stream, so 1 would collide with the Card.
  std::int32_t string_id = 3;
  // Record type of the second member's value; 0x09 is a reference, followed by the id it points
  // to.
  std::uint8_t item_record = 0x09;
  // Points at the array, id 4. An id of 3 exists but is the string, which is the wrong kind for
  // this member.
  std::int32_t ref_id = 4;
  std::int32_t array_length = 3;
  // Nulls in the run that follows one single null, so 1 + 2 fills the array length of 3.
  std::uint8_t null_run = 2;
  // Changes only the length prefix; a single character follows whatever it says.
  std::int32_t string_length = 1;
};

class Bytes {
 public:
  Bytes& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  // Writes the least significant byte first, so 2 becomes 02 00 00 00. The unsigned cast makes the
  // shift of negative values well defined.
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The format's length prefix carries 7 bits per byte, so this single byte is right only for text
  // under 128 bytes.
  Bytes& Text(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  std::vector<std::uint8_t> b;
};

std::vector<std::uint8_t> MakeHand(const Hand& h) {
  Bytes s;
  // Stream header: record type, root id, header id, then the major and minor version.
  s.U8(h.first).I32(h.root).I32(-1).I32(1).I32(0);
  s.U8(0x0C).I32(2).Text("Lib");
  // All member names come first, then one type code for each member in the same order, then the id
  // of the library that declares the class.
  s.U8(0x05).I32(1).Text("Card").I32(h.member_count).Text("name").Text("items").U8(1).U8(5).I32(h.class_library);
  s.U8(0x06).I32(h.string_id).U8(static_cast<std::uint8_t>(h.string_length)).U8('x');
  // A forward reference: the array it names comes later, so the reader can settle it only after
  // reading on.
  s.U8(h.item_record).I32(h.ref_id);
  // Three slots in two records: 0x0A is one null, 0x0D a run whose length is the next byte.
  s.U8(0x10).I32(4).I32(h.array_length).U8(0x0A).U8(0x0D).U8(h.null_run);
  s.U8(0x0B);
  return s.b;
}

TEST(NrbfReader, HandMadeStreamIsValidAsMade) {
  ReadResult r = ReadBytes(MakeHand({}));
  ASSERT_TRUE(r) << ErrorOf(r);
  EXPECT_EQ(r.root.AsObject()->Find("items")->AsArray()->items.size(), 3u);
}

TEST(NrbfReader, MalformedStreamsAreRefusedWithWhatAndWhere) {
  struct Case {
    const char* name;
    Hand hand;
    const char* error;
  };
  // Applies one change to the valid stream, so each case below is refused for that change alone.
  auto with = [](auto change) {
    Hand h;
    change(h);
    return h;
  };
  // Some cases depend on numbers: a run of 5 after the single null makes 6 in an array of 3, and a
  // string length of 120 still fits the one-byte prefix but passes the end of the stream. The huge
  // array needs hardly any bytes because its slots are nulls, so the element limit has to stop it.
  std::vector<Case> cases = {
      {"not a stream", with([](Hand& h) { h.first = 0x05; }), "not a binary object stream"},
      {"bad record type", with([](Hand& h) { h.item_record = 0x63; }), "unexpected record type"},
      {"method call record", with([](Hand& h) { h.item_record = 0x15; }), "unexpected record type"},
      {"negative array length", with([](Hand& h) { h.array_length = -1; }), "negative array length"},
      {"negative member count", with([](Hand& h) { h.member_count = -5; }), "negative member count"},
      {"member count beyond the stream", with([](Hand& h) { h.member_count = 1000000; }), "larger than the rest"},
      {"string longer than the stream", with([](Hand& h) { h.string_length = 120; }), "truncated"},
      {"id that never appears", with([](Hand& h) { h.ref_id = 99; }), "never appears"},
      {"root that never appears", with([](Hand& h) { h.root = 77; }), "root object id"},
      {"reference to a record of another kind", with([](Hand& h) { h.ref_id = 3; }), "of another kind"},
      {"null run longer than its array", with([](Hand& h) { h.null_run = 5; }), "null run longer than its array"},
      {"unknown library", with([](Hand& h) { h.class_library = 9; }), "unknown library id"},
      {"id used twice", with([](Hand& h) { h.string_id = 1; }), "appears twice"},
      {"huge null array", with([](Hand& h) { h.array_length = 0x7fffffff; }), "too many array elements"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = MakeHand(c.hand);
    ReadResult r = ReadBytes(bytes);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error->what.find(c.error), std::string::npos) << c.name << ": " << r.error->what;
    EXPECT_LE(r.error->offset, bytes.size()) << c.name;
  }
}

TEST(NrbfReader, OnlyRegisteredClassesBecomeObjects) {
  // With no class registered, even the valid hand-made stream is refused.
  ReadOptions none;
  ReadResult r = ReadBytes(MakeHand({}), none);
  ASSERT_FALSE(r);
  EXPECT_NE(ErrorOf(r).find("'Card' is not expected"), std::string::npos);

  // A platform list of an unregistered class is refused as well.
  auto root = MakeObject("Card");
  // The list has no elements, so the refusal must come from the element class named in the list's
  // type.
  root->Add("list", Value::Obj(MakeList(TypeRef::Class("Gadget"), {})));
  ReadOptions cards;
  cards.classes = {"Card"};
  r = ReadBytes(MustWrite(Value::Obj(root)), cards);
  ASSERT_FALSE(r);
  EXPECT_NE(ErrorOf(r).find("Gadget"), std::string::npos);
}

TEST(NrbfReader, CyclesAndOverlongChainsAreRefused) {
  ReadOptions options;
  options.classes = {"Node"};
  auto a = MakeObject("Node");
  auto b = MakeObject("Node");
  a->Add("next", Value::Obj(b));
  b->Add("next", Value::Obj(a));
  // The writer accepts a cycle; refusing it is the reader's part.
  std::vector<std::uint8_t> cyclic = MustWrite(Value::Obj(a));
  // The two nodes own each other through shared pointers, so neither would be freed otherwise.
  b->members.clear();  // break our own cycle
  ReadResult r = ReadBytes(cyclic, options);
  ASSERT_FALSE(r);
  EXPECT_NE(ErrorOf(r).find("cycle"), std::string::npos);

  auto head = MakeObject("Node");
  ObjectPtr tail = head;
  for (int i = 0; i < 1000; ++i) {
    auto next = MakeObject("Node");
    tail->Add("next", Value::Obj(next));
    tail = next;
  }
  // A null value does not show which class the member holds, so the type is declared here.
  tail->Add("next", Value::Null(), TypeRef::Class("Node"));
  std::vector<std::uint8_t> chain = MustWrite(Value::Obj(head));
  r = ReadBytes(chain, options);
  ASSERT_FALSE(r);
  EXPECT_NE(ErrorOf(r).find("too deeply"), std::string::npos);
  // The same bytes load once the limit exceeds the 1001 nodes, which shows that depth was the only
  // objection.
  options.max_depth = 2000;
  r = ReadBytes(chain, options);
  EXPECT_TRUE(r) << ErrorOf(r);
}

TEST(NrbfReader, CopiesOfLongNamesAndRepeatedStringsCountAgainstTheTextLimit) {
  // Small on disk, large in memory: one layout with a long member name, then many short records reusing it,
  // and many references to one long string.
  std::string long_name(10000, 'n');
  auto items = std::make_shared<Array>(TypeRef::AnyObject());
  auto strings = std::make_shared<Array>(TypeRef::Str());
  for (int i = 0; i < 1000; ++i) {
    auto c = MakeObject("Card");
    c->Add(long_name, Value::Bool(true));
    items->items.push_back(Value::Obj(c));
    strings->items.push_back(Value::Str(long_name));
  }
  ReadOptions options = SampleOptions();
  // The limit is 1,048,576 bytes, while 1000 copies of a 10,000-byte text take 10,000,000 in
  // memory.
  options.max_string_bytes = 1 << 20;
  // The first array repeats the text as a member name, the second as a string value; both must
  // count.
  for (const ArrayPtr& a : {items, strings}) {
    std::vector<std::uint8_t> bytes = MustWrite(Value::Arr(a));
    // Shows that the long text is stored once, so the stream's size gives no hint of what it
    // expands to.
    EXPECT_LT(bytes.size(), 40000u);
    ReadResult r = ReadBytes(bytes, options);
    ASSERT_FALSE(r);
    EXPECT_NE(ErrorOf(r).find("too many string bytes"), std::string::npos) << ErrorOf(r);
  }
}

TEST(NrbfReader, RecordCountIsLimited) {
  ReadOptions options = SampleOptions();
  options.max_records = 10;
  ReadResult r = ReadBytes(MustWrite(Value::Obj(BuildSample())), options);
  ASSERT_FALSE(r);
  EXPECT_NE(ErrorOf(r).find("too many records"), std::string::npos);
}

// ---- against the reference serializer ----

class NrbfPeer : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the peer is built a single time. peer_ stays null when the
  // peer is not available.
  static void SetUpTestSuite() {
    if (!MonoPeer::Available()) return;
    std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    peer_ = new MonoPeer({here / "peer" / "Peer.cs"});
  }
  static void TearDownTestSuite() {
    // Deleting null does nothing, so this also suits a suite that was skipped.
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    // Must come before any use of peer_, which is null in this case. A peer that is available but
    // failed to build is a failure, not a skip.
    if (!MonoPeer::Available()) GTEST_SKIP() << MonoPeer::kMissing;
    ASSERT_TRUE(peer_->ok()) << peer_->build_log();
  }
  // The peer's own description of the sample, the reference for both directions. Each call runs
  // the peer again.
  static std::string Expected() {
    testing_support::PeerRun run = peer_->Run({"describe"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
  }
  static MonoPeer* peer_;
};
MonoPeer* NrbfPeer::peer_ = nullptr;

TEST_F(NrbfPeer, OurReaderLoadsThePlatformsStream) {
  std::filesystem::path file = peer_->dir() / "from-peer.bin";
  testing_support::PeerRun run = peer_->Run({"write", file.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReadResult r = ReadBytes(bytes);
  ASSERT_TRUE(r) << ErrorOf(r) << " at " << r.error->offset;
  EXPECT_EQ(DescribeSample(r.root), Expected());
  // And the sample our model builds is the same record.
  EXPECT_EQ(DescribeSample(Value::Obj(BuildSample())), Expected());
}

TEST_F(NrbfPeer, ThePlatformLoadsOurStream) {
  std::filesystem::path file = peer_->dir() / "from-us.bin";
  std::vector<std::uint8_t> bytes = MustWrite(Value::Obj(BuildSample()));
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the peer opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  testing_support::PeerRun run = peer_->Run({"print", file.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, Expected());
}

TEST_F(NrbfPeer, EveryTruncationOfThePlatformsStreamIsRefused) {
  std::filesystem::path file = peer_->dir() / "truncate.bin";
  // A failed write must stop the test here: with no bytes the loop below would not run and the
  // test would pass without checking anything.
  ASSERT_EQ(peer_->Run({"write", file.string()}).exit_code, 0);
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReadOptions options = SampleOptions();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_FALSE(Read(std::span<const std::uint8_t>(bytes.data(), n), options)) << n;
  }
}

}  // namespace
