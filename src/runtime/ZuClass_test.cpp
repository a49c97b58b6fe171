/*
 * Exercises classes, attributes, lists and their views as a caller uses them: finding or appending
 * children, null values, elements shared between trees, and the exact packed text. Helpers turn an
 * element into its text, or a class into a line of child names and kinds, so that one comparison
 * covers content and order. Ownership is watched through weak pointers. An element handed out by
 * its tree shares the count of that tree's arena, so such a pointer expires when the arena goes,
 * not when the element leaves its slot.
 */
#include "runtime/ZuClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuClassListWrapper.h"
#include "runtime/ZuClassWrapper.h"
#include "testing/ZuTestFailure.h"

namespace {

std::string classPack(const ZuClassElement& element) {
  std::string out;
  element.packToString(out);
  return out;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Child names and kinds, in order: "a:A c:C l:L".
std::string children(const ZuClass& c) {
  std::string out;
  for (const auto& e : c.elements()) {
    if (!out.empty()) out += ' ';
    // L stands for whatever is neither class nor attribute, which among the children built here
    // means a list.
    out += e->name() + ":" + (e->isClass() ? "C" : e->isAttribute() ? "A" : "L");
  }
  return out;
}

// A class that packs itself as a message envelope, as messages do.
class EnvelopeClass : public ZuClass {
 public:
  EnvelopeClass(std::string name, bool returnOutputOnly) : ZuClass(std::move(name)), returnOutputOnly_(returnOutputOnly) {}
  bool isMessage() const override { return true; }
  void packToString(std::string& out) const override {
    packAsMessage(out, "\\Moltrix\\DocumentControlMgr", "Moltrix.Document.Generic.DocumentControl", returnOutputOnly_);
  }

 private:
  // When true, the envelope carries a ReturnOutputOnly attribute; when false, the attribute is
  // left out rather than written as false.
  bool returnOutputOnly_;
};

TEST(ZuClassTest, FindOrAppendKeepsFirstTouchOrder) {
  ZuClass request("Request");
  request.attribute("B")->setValue("1");
  request.class_("A");
  request.list("L");
  // Compares pointers: the second call must find the element the first one appended, not make
  // another.
  EXPECT_EQ(request.attribute("B"), request.attribute("B"));
  EXPECT_FALSE(request.hasElement("Z"));
  EXPECT_TRUE(request.hasElement("L"));
  // Even a mere test for null appends the attribute, because attribute() does so before isNull()
  // is asked. That is why Z shows up last below.
  request.attribute("Z")->isNull();
  EXPECT_EQ(children(request), "B:A A:C L:L Z:A");
}

TEST(ZuClassTest, WrongKindIsRefusedAndChangesNothing) {
  ZuClass c("C");
  c.class_("X");
  c.attribute("Y");
  c.list("Z");
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* name;
  } cases[] = {
      {"attribute over class", [&] { c.attribute("X"); }, "ElementIsNoAttribute"},
      {"list over class", [&] { c.list("X"); }, "ElementIsNoList"},
      {"class over attribute", [&] { c.class_("Y"); }, "ElementIsNoClass"},
      {"class over list", [&] { c.class_("Z"); }, "ElementIsNoClass"},
      {"names are case-sensitive", [&] { c.attribute("x"); }, ""},
  };
  // The rows run in order on one class. The first four are refused and must leave no trace; the
  // last raises nothing, so its name is empty, and it appends x beside X.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ZuTestFailure::nameOf(row.action), row.name);
  }
  EXPECT_EQ(children(c), "X:C Y:A Z:L x:A");
}

TEST(ZuClassTest, AttributeValuesAndNull) {
  ZuClassAttribute a("A");
  EXPECT_TRUE(a.isNull());
  EXPECT_EQ(ZuTestFailure::nameOf([&] { a.value(); }), "ElementIsNull");
  a.setValue("");
  // The empty text is a value, distinct from null, and can be read without raising.
  EXPECT_FALSE(a.isNull());
  EXPECT_EQ(a.value(), "");
  a.setValue(std::nullopt);
  EXPECT_TRUE(a.isNull());
  // Appending to a null attribute starts from the empty text, so the two calls give "abcd".
  a.appendValue("ab");
  a.appendValue("cd");
  EXPECT_EQ(a.value(), "abcd");
  a.reset();
  EXPECT_TRUE(a.isNull());
}

TEST(ZuClassTest, ListItemsBearTheListNameAndSnapshotsStayPut) {
  ZuClassList documents("Documents");
  auto first = documents.append();
  auto second = documents.append();
  auto third = documents.append();
  EXPECT_EQ(second->name(), "Documents");
  // The snapshot is a vector of its own: the fourth item raises the list's count to 4 and leaves
  // the snapshot at 3.
  auto snapshot = documents.items();
  documents.append();
  EXPECT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(documents.count(), 4u);

  ZuClassListWrapper view(std::make_shared<ZuClassList>("L"));
  auto list = view.listTarget();
  auto a = list->append(), b = list->append(), c = list->append();
  // The view is a temporary made just for this call; what counts is that its target is the same
  // object as the second item.
  view.removeObject(ZuClassWrapper(b));
  ASSERT_EQ(view.count(), 2u);
  EXPECT_EQ(list->itemAt(0), a);
  EXPECT_EQ(list->itemAt(1), c);
  // It has the same name and the same empty content as the items left, so a comparison by value
  // would wrongly remove one.
  view.removeObject(std::make_shared<ZuClass>("L"));  // not an item: ignored
  EXPECT_EQ(view.count(), 2u);
}

TEST(ZuClassTest, ResetEmptiesEveryKindAlsoThroughViews) {
  auto c = std::make_shared<ZuClass>("C");
  c->attribute("A")->setValue("v");
  c->list("L")->append();
  ZuClassWrapper view(c);
  // The view forwards to the class, so the list emptied here is the one that c finds on the next
  // line.
  view.list("L")->reset();
  EXPECT_EQ(c->list("L")->count(), 0u);
  c->attribute("A")->reset();
  EXPECT_TRUE(c->attribute("A")->isNull());
  // Resetting through the view empties the class but keeps it as the target, so the view can still
  // be asked for its kind.
  view.reset();
  EXPECT_TRUE(c->elements().empty());
  EXPECT_TRUE(view.isClass());
  EXPECT_FALSE(view.isMessage());
}

TEST(ZuClassTest, ElementsOfAnotherTreeAreSharedAsThemselvesAndLetGoWithTheirHolder) {
  auto source = std::make_shared<ZuClass>("Source");
  source->list("L")->append()->attribute("A")->setValue("a");
  // The item was made by the source's list, so this pointer follows the arena of the whole source
  // tree.
  std::weak_ptr<ZuClass> item = source->list("L")->itemAt(0);
  auto target = std::make_shared<ZuClass>("Target");
  // A class of the target's own making, not one made on its own.
  auto nested = target->class_("Nested");
  // The item now sits in a list of the target's tree, whose arena takes a counted hold on it.
  nested->list("L")->setItems(source->list("L")->items());
  // The list L belongs to the target's own arena, so both classes point at one list instead of
  // each having a copy.
  target->class_("Again")->setElements(nested->elements());
  // From here on only the target's arena keeps the item alive.
  source.reset();
  EXPECT_EQ(nested->list("L")->itemAt(0), item.lock());
  EXPECT_EQ(target->class_("Again")->list("L"), nested->list("L"));
  // Written through the item itself and read through the second class, which shows that no copy
  // was made on the way.
  item.lock()->attribute("A")->setValue("b");
  EXPECT_EQ(classPack(*target->class_("Again")),
            "<Class Name=\"Again\"><ClassList Name=\"L\"><Class Name=\"L\">"
            "<Attribute Name=\"A\">b</Attribute></Class></ClassList></Class>");
  // The target lets go of its children, but `nested` still holds the arena they were made in, and
  // with it the list and the item.
  target->reset();
  EXPECT_FALSE(item.expired()) << "held through the nested class";
  // This was the last hold on that arena, so its hold on the item goes too.
  nested.reset();
  EXPECT_TRUE(item.expired());
}

// Children are told by their name's copy in the tree's arena; a child of
// another tree keeps its name in that tree's, and is still found by it,
// among few children and among many.
TEST(ZuClassTest, ChildrenOfAnotherTreeAreFoundByName) {
  // Two sizes, because a class looks its children up differently when it has many.
  for (const int count : {3, 40}) {
    SCOPED_TRACE(count);
    auto source = std::make_shared<ZuClass>("Source");
    for (int i = 0; i < count; ++i) source->attribute("A" + std::to_string(i))->setValue(std::to_string(i));
    auto target = std::make_shared<ZuClass>("Target");
    target->setElements(source->elements());
    // Equal pointers show that the child was found by its name; a miss would have appended a new,
    // null attribute.
    EXPECT_EQ(target->attribute("A1"), source->attribute("A1"));
    EXPECT_EQ(target->attribute("A2")->value(), "2");
    target->attribute("Own")->setValue("own");
    EXPECT_EQ(target->attribute("Own")->value(), "own");
    // The refusal itself proves the lookup: had A0 not been found, class_ would have appended a
    // class instead of raising.
    EXPECT_THROW(target->class_("A0"), ZuException);
    // Only "Own" was added, so 3 becomes 4 and 40 becomes 41.
    EXPECT_EQ(target->elements().size(), static_cast<std::size_t>(count + 1));
  }
}

// Among many children a class finds a child through its name's copy, which
// keeps the position of the child in the first class to hold the name.
// Whatever the class went through, each name finds the first child bearing
// it, of that class, and nothing is appended.
TEST(ZuClassTest, ManyChildrenAreFoundByNameWhateverTheirClassWentThrough) {
  constexpr int kWide = 40;
  // Backwards, N39 comes first and N0 last, so each name sits at another position than in a class
  // filled forwards.
  const auto fill = [](ZuClass& target, const std::string& value, bool backwards = false) {
    for (int i = 0; i < kWide; ++i) {
      target.attribute("N" + std::to_string(backwards ? kWide - 1 - i : i))->setValue(value);
    }
  };
  std::shared_ptr<ZuClass> root;
  std::shared_ptr<ZuClass> wide;
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"names another class of the tree holds",
       [&] {
         // First holds N0 at position 0 while Wide gets it at position 39, so a position
         // remembered for First is wrong for Wide.
         fill(*root->class_("First"), "first");
         fill(*wide, "wide", true);
       }},
      {"emptied and filled again in another order",
       [&] {
         fill(*wide, "old");
         // Wide was made by the root and stays in the root's arena, so names seen before the reset
         // meet new positions after it: N0 moves from 0 to 39.
         wide->reset();
         fill(*wide, "new", true);
       }},
      {"children set again, a name borne twice",
       [&] {
         fill(*wide, "wide");
         auto children = wide->elements();
         // N2 moves to the end, at index 40, and its old place takes an N5 from another class. N5
         // is then borne at 2 and at 5, and the one at 2 must be found.
         children.push_back(children[2]);
         children[2] = root->class_("Other")->attribute("N5");
         wide->setElements(children);
       }},
      {"the root gone",
       [&] {
         // The root already holds Wide, so its N0 lands at position 1, while Wide's own N0 lands
         // at 0.
         fill(*root, "root");
         // Wide was handed out with a hold on the arena, so it can still be filled after the root
         // has gone.
         root.reset();
         fill(*wide, "wide");
       }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    root = std::make_shared<ZuClass>("Root");
    wide = root->class_("Wide");
    row.change();
    // Taken before any lookup, so that the last check can tell whether a lookup appended
    // something.
    const ZuClass::Elements children = wide->elements();
    std::map<std::string, std::shared_ptr<ZuClassElement>> firstOfName;
    // A map's emplace leaves an existing entry alone, so a name borne twice keeps its first child,
    // which is the answer the class must give.
    for (const auto& child : children) firstOfName.emplace(child->name(), child);
    for (int i = 0; i < kWide; ++i) EXPECT_EQ(firstOfName.count("N" + std::to_string(i)), 1u) << i;
    for (const auto& [name, child] : firstOfName) {
      EXPECT_TRUE(wide->hasElement(name)) << name;
      // Compares pointers, so a child of the same name from another class or a later position
      // would fail here.
      EXPECT_EQ(wide->attribute(name), child) << name;
    }
    // N40 is one past the last name filled in, so a class of this size must also be able to report
    // a miss.
    EXPECT_FALSE(wide->hasElement("N" + std::to_string(kWide)));
    EXPECT_EQ(wide->elements().size(), children.size());
  }
}

TEST(ZuClassTest, AnItemOfElsewhereIsHeldOncePerSlot) {
  auto other = std::make_shared<ZuClass>("Item");
  std::weak_ptr<ZuClass> item = other;
  auto list = std::make_shared<ZuClassList>("L");
  // The same class fills two slots, and the arena counts one hold for each.
  list->setItems({other, other});
  other.reset();
  // Takes out the first slot and one hold. The locked pointer is a temporary and adds no hold
  // beyond this line.
  list->removeObject(item.lock());
  ASSERT_EQ(list->count(), 1u);
  EXPECT_FALSE(item.expired()) << "still in the second slot";
  EXPECT_EQ(list->itemAt(0), item.lock());
  // The remaining slot had the last hold, so the class is freed along with its own tree.
  list->setItems({});
  EXPECT_TRUE(item.expired());
}

TEST(ZuClassPackTest, ElementForms) {
  ZuClass c("Rec");
  // Never given a value, so it packs as a single tag marked null, unlike the empty text after it,
  // which packs as a start and an end tag.
  c.attribute("Null");
  c.attribute("Empty")->setValue("");
  c.attribute("Text")->setValue("a<b & 'c''");
  // An entity already in the text is escaped again, its ampersand becoming a new entity, so the
  // reader gets back the very characters set here. Line feed, tab and bytes beyond ASCII pass
  // unchanged.
  c.attribute("Entity")->setValue("&lt;\n\t\xc3\xa9\"");
  c.class_("Bare");
  c.list("Items");
  c.list("Two")->append()->attribute("X")->setValue("1");
  // Finds the list made on the line before and adds a second item, which has no fields.
  c.list("Two")->append();
  EXPECT_EQ(classPack(c),
            "<Class Name=\"Rec\">"
            "<Attribute Name=\"Null\" Null=\"True\"/>"
            "<Attribute Name=\"Empty\"></Attribute>"
            "<Attribute Name=\"Text\">a&lt;b &amp; &#39;c&#39;&#39;</Attribute>"
            "<Attribute Name=\"Entity\">&amp;lt;\n\t\xc3\xa9&quot;</Attribute>"
            "<Class Name=\"Bare\"></Class>"
            "<ClassList Name=\"Items\"></ClassList>"
            "<ClassList Name=\"Two\"><Class Name=\"Two\"><Attribute Name=\"X\">1</Attribute></Class>"
            "<Class Name=\"Two\"></Class></ClassList>"
            "</Class>");
}

TEST(ZuClassPackTest, AValueSetAgainPacksAsItIsNow) {
  // Packing sizes a value by what was counted when it was set.
  ZuClassAttribute a("A");
  // The steps share one attribute, so each starts from what the last one left: a long text gives
  // way to a single special, and an append follows a reset. In the large cases, 20,000 double
  // quotes grow by 5 bytes each, 100,000 in all, and 20,000 single quotes by 4 each, 80,000 in
  // all.
  const struct {
    std::function<void()> change;
    std::string packed;
  } steps[] = {
      {[&] { a.setValue("a&b"); }, "a&amp;b"},
      {[&] { a.setValue("a longer text without specials"); }, "a longer text without specials"},
      {[&] { a.setValue("<"); }, "&lt;"},
      {[&] { a.appendValue("\"x"); }, "&lt;&quot;x"},
      {[&] { a.setValue("plain"); }, "plain"},
      {[&] { a.reset(); }, ""},
      {[&] { a.appendValue("&'"); }, "&amp;&#39;"},
      {[&] { a.setValue(""); }, ""},
      // Beyond what is counted in place: a first special far in, and a
      // growth of more than 65,535 bytes.
      {[&] { a.setValue(std::string(40000, 'a') + "&<"); }, std::string(40000, 'a') + "&amp;&lt;"},
      {[&] { a.setValue(std::string(20000, '"')); }, repeated("&quot;", 20000)},
      {[&] { a.setValue("b" + std::string(20000, '\'') + "c"); }, "b" + repeated("&#39;", 20000) + "c"},
  };
  for (const auto& step : steps) {
    step.change();
    // A null attribute has its own form, so the empty text listed for the reset step is not looked
    // at; the later empty value does use it.
    const std::string expected = a.isNull() ? "<Attribute Name=\"A\" Null=\"True\"/>"
                                            : "<Attribute Name=\"A\">" + step.packed + "</Attribute>";
    EXPECT_EQ(classPack(a), expected);
  }
}

// Names and values are packed sixteen bytes at a time from the arena, with
// the specials found a vector at a time: names and values of every length up
// to 40, with two specials at every pair of places, set or read as from a
// reply, and null, classPack with the escape NSString checks character by
// character.
TEST(ZuClassPackTest, NamesAndValuesOfEveryLengthWithSpecialsAnywhere) {
  const auto escape = NSString::xmlSimpleEscape;
  for (std::size_t size = 0; size <= 40; ++size) {
    ZuClass c("C");
    std::string expected = "<Class Name=\"C\">";
    int added = 0;
    auto add = [&](const std::string& value) {
      const std::string n = std::to_string(added++);
      // The running number keeps names apart, and the padding varies their length: the first name
      // has 2 characters at size 0 and 18 at size 40, where (40 + 1) % 24 adds 17.
      const std::string name = n + std::string((size + n.size()) % 24, 'n');
      const std::string read = "R" + name;
      const std::string null = "N" + name;
      c.attribute(name)->setValue(value);
      // Appending to a fresh attribute must give the same text as setting the value, though it
      // takes another way in.
      c.attribute(read)->appendValue(value);
      c.attribute(null);
      expected += "<Attribute Name=\"" + name + "\">" + escape(value) + "</Attribute>";
      expected += "<Attribute Name=\"" + read + "\">" + escape(value) + "</Attribute>";
      expected += "<Attribute Name=\"" + null + "\" Null=\"True\"/>";
    };
    // The only value for sizes 0 and 1, which have no pair of places to fill.
    add(std::string(size, 'a'));
    const char specials[] = "&\"'><";
    // Each pair is taken once, with second after first: size 40 gives 780 pairs, and with the
    // plain value 781 calls of add, or 2,343 attributes in one class.
    for (std::size_t first = 0; first < size; ++first) {
      for (std::size_t second = first + 1; second < size; ++second) {
        std::string value(size, 'a');
        // The place picks the character: 0 and 5 give an ampersand, 4 a less-than sign.
        value[first] = specials[first % 5];
        value[second] = specials[1 + second % 5];
        add(value);
      }
    }
    expected += "</Class>";
    ASSERT_EQ(classPack(c), expected) << "values of " << size << " bytes";
  }
}

TEST(ZuClassPackTest, LoadDocumentsEnvelope) {
  EnvelopeClass message("LoadDocuments", true);
  message.attribute("ApplicationCode")->setValue("App");
  message.attribute("DeviceCode")->setValue("Dev");
  message.attribute("OrganisationCode")->setValue("Org");
  message.attribute("FolderId")->setValue("{F}");
  // An ampersand two levels down, to show that values inside lists are escaped in an envelope as
  // well.
  message.list("DocumentRequests")->append()->attribute("DocumentCode")->setValue("D&1");
  // The message takes the place of the outermost class, inside the request; the list's items still
  // pack as classes.
  EXPECT_EQ(classPack(message),
            "<KaRequest ComponentPath=\"\\Moltrix\\DocumentControlMgr\" "
            "InterfaceName=\"Moltrix.Document.Generic.DocumentControl\" ReturnOutputOnly=\"true\">"
            "<Message Name=\"LoadDocuments\">"
            "<Attribute Name=\"ApplicationCode\">App</Attribute>"
            "<Attribute Name=\"DeviceCode\">Dev</Attribute>"
            "<Attribute Name=\"OrganisationCode\">Org</Attribute>"
            "<Attribute Name=\"FolderId\">{F}</Attribute>"
            "<ClassList Name=\"DocumentRequests\"><Class Name=\"DocumentRequests\">"
            "<Attribute Name=\"DocumentCode\">D&amp;1</Attribute></Class></ClassList>"
            "</Message></KaRequest>");

  // Without fields the message still packs as a start and an end tag inside the full envelope.
  EnvelopeClass empty("Ping", false);
  EXPECT_EQ(classPack(empty),
            "<KaRequest ComponentPath=\"\\Moltrix\\DocumentControlMgr\" "
            "InterfaceName=\"Moltrix.Document.Generic.DocumentControl\">"
            "<Message Name=\"Ping\"></Message></KaRequest>");
}

}  // namespace
