// The XML document model and the lenient reader: structure of documents,
// values, entity substitution, registered node classes, the writer, and
// hostile documents that must end with an error or in bounded time.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "cad/entities/base/kxxmlparser.h"

namespace c2xml {

using namespace kv::cad;

// Gives null when there is no node at i or the node is not a KxNode. The parser keeps ownership.
KxNode* elementAt(KxParser& p, int i) { return dynamic_cast<KxNode*>(p.Nodes().GetNode(i)); }

TEST(KxXmlReader, NestingTextAndEndTagsByPosition) {
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<a><b/>x</a>"));
  ASSERT_EQ(p.Nodes().Count(), 1);
  KxNode* a = elementAt(p, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetName(), "a");
  // The text after the closed child b must go to a, not to b.
  EXPECT_EQ(a->GetText(), "x");
  EXPECT_TRUE(a->IsClosed());
  ASSERT_EQ(a->GetChildCount(), 1);
  EXPECT_EQ(a->GetChild(0)->GetName(), "b");
  EXPECT_TRUE(a->GetChild(0)->IsClosed());
  EXPECT_EQ(a->GetChild(0)->Parent, a);

  // The end tag of c closes b, the one of a then closes a.
  ASSERT_TRUE(p.LoadFromStream("<a><b></c></a>"));
  ASSERT_EQ(p.Nodes().Count(), 1);
  // The second load has replaced the first document, so the element has to be fetched again; the
  // old pointer belongs to the previous nodes.
  a = elementAt(p, 0);
  ASSERT_EQ(a->GetChildCount(), 1);
  EXPECT_TRUE(a->GetChild(0)->IsClosed());
  EXPECT_EQ(a->GetChild(0)->GetChildCount(), 0);
  EXPECT_TRUE(a->IsClosed());
}

TEST(KxXmlReader, AttributeValues) {
  // A value counts only between matching quotes. Without them, or without the closing one, the
  // attribute still exists with an empty value and the load still succeeds.
  const struct {
    const char* doc;
    const char* value;
  } cases[] = {
      {"<e w=10/>", ""},
      {"<e w='10'/>", "10"},
      {"<e w=\"10\"/>", "10"},
      {"<e w = \"a'b\"/>", "a'b"},
      {"<e w=\"unterminated/>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    KxParser p;
    ASSERT_TRUE(p.LoadFromStream(c.doc));
    ASSERT_GE(p.Nodes().Count(), 1);
    // Looked up in capitals on purpose: attribute names are found regardless of case.
    const KxNodeSample* w = p.Nodes().GetNode(0)->FindAttribute("W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetValue(), c.value);
  }
  // Values of every length, around the short text kept in the node itself
  // and the largest one kept in the node memory; the text between elements
  // likewise.
  for (const size_t n : {size_t(15), size_t(16), size_t(4095), size_t(4096), size_t(4097), size_t(100000)}) {
    SCOPED_TRACE(n);
    std::string value(n, 'v');
    // A digit at every seventh place makes a lost, repeated or shifted block visible, which a run
    // of equal letters would hide as long as the length is right.
    for (size_t i = 0; i < n; i += 7) value[i] = char('0' + i % 10);
    KxParser p;
    ASSERT_TRUE(p.LoadFromStream("<e a=\"" + value + "\" b='x'>\r\n" + value + "\t<f/>" + value + "</e>"));
    const KxNodeSample* e = p.Nodes().GetNode(0);
    EXPECT_EQ(e->FindAttribute("a")->GetValue(), value);
    EXPECT_EQ(e->FindAttribute("b")->GetValue(), "x");
    // Line breaks and tabs are dropped from text, and the pieces before and after the child f are
    // joined, so exactly two copies remain.
    EXPECT_EQ(e->GetText(), value + value);
  }
  // An unquoted value's letters start a further attribute.
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<e w=ab x='1'/>"));
  const KxNodeSample* e = p.Nodes().GetNode(0);
  // The three are w with an empty value, ab, and x. The letters after the equals sign thus become
  // a name without a value.
  ASSERT_EQ(e->GetAttributeCount(), 3);
  EXPECT_EQ(e->GetAttribute(1)->GetName(), "ab");
  EXPECT_EQ(e->FindAttribute("x")->GetValue(), "1");
}

TEST(KxXmlReader, TextCommentsAndCData) {
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<t>a\r\n\tb c</t><!-- x --><r><![CDATA[a]b]]></r>"));
  ASSERT_EQ(p.Nodes().Count(), 3);
  // CR, LF and tab disappear without a replacement, while the space stays, so a and b move
  // together.
  EXPECT_EQ(p.Nodes().GetNode(0)->GetText(), "ab c");
  const KxNodeSample* comment = p.Nodes().GetNode(1);
  EXPECT_EQ(comment->GetNodeType(), kxNodeComment);
  EXPECT_EQ(comment->GetValue(), " x ");
  const KxNodeSample* r = p.Nodes().GetNode(2);
  ASSERT_EQ(r->GetChildCount(), 1);
  EXPECT_EQ(r->GetChild(0)->GetNodeType(), kxNodeCDATA);
  // A single ']' inside the section must not end it; only the full sequence ]]> does.
  EXPECT_EQ(r->GetChild(0)->GetValue(), "a]b");
}

TEST(KxXmlReader, DeclarationsAndDocTypeEntities) {
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY e \"E\"><!ENTITY f 'F'>]>\n"
      "<svg a=\"&e;&f;\">&e;&amp;&#65;</svg>"));
  // The line breaks between the declaration, the document type and the element create no nodes of
  // their own.
  ASSERT_EQ(p.Nodes().Count(), 3);
  const KxNodeSample* decl = p.Nodes().GetNode(0);
  EXPECT_EQ(decl->GetNodeType(), kxNodeDocument);
  EXPECT_EQ(decl->FindAttribute("version")->GetValue(), "1.0");
  auto* docType = dynamic_cast<KxNodeDocType*>(p.Nodes().GetNode(1));
  ASSERT_NE(docType, nullptr);
  ASSERT_NE(docType->Entities, nullptr);
  ASSERT_EQ(docType->Entities->Count(), 2);
  EXPECT_EQ(docType->Entities->GetNode(0)->GetName(), "e");
  EXPECT_EQ(docType->Entities->GetNode(0)->GetValue(), "E");
  const KxNodeSample* svg = p.Nodes().GetNode(2);
  // Entities are replaced in attribute values as well as in text, whichever kind of quote declared
  // them.
  EXPECT_EQ(svg->FindAttribute("a")->GetValue(), "EF");
  // Only declared entities are replaced.
  EXPECT_EQ(svg->GetText(), "E&amp;&#65;");
}

// A reader class with two observable traits: family 1 instead of the 0 of a plain KxNode, and an
// exception when a child named boom is added. The second relies on the child already having its
// name when ChildAdded runs.
class C2MarkedNode : public KxNode {
 public:
  std::unique_ptr<KxNodeSample> NewInstance() const override { return std::make_unique<C2MarkedNode>(); }
  int GetNodeFamily() const override { return 1; }
  void ChildAdded(KxNodeSample* child) override {
    if (child->GetName() == "boom") throw std::runtime_error("reader failure");
  }
};

TEST(KxXmlReader, RegisteredClassesAndFailingReaders) {
  KxParser p;
  p.RegisterNodeClass("rect", [] { return std::make_unique<C2MarkedNode>(); });
  p.RegisterNodeClass("RECT", [] { return std::make_unique<KxNode>(); });  // first one stays
  // The class is chosen by the name without its prefix and regardless of case, so svg:Rect finds
  // "rect". Had the second registration replaced the first, the cast below would give null.
  ASSERT_TRUE(p.LoadFromStream("<svg:Rect x='1'/><circle/>"));
  ASSERT_EQ(p.Nodes().Count(), 2);
  const KxNodeSample* rect = p.Nodes().GetNode(0);
  EXPECT_NE(dynamic_cast<const C2MarkedNode*>(rect), nullptr);
  EXPECT_EQ(rect->GetPrefix(), "svg");
  EXPECT_EQ(rect->GetName(), "Rect");
  EXPECT_EQ(rect->GetNodeFamily(), 1);
  EXPECT_EQ(p.Nodes().GetNode(1)->GetNodeFamily(), 0);

  // An exception of a reader's class ends the parse; what was read stays.
  ASSERT_FALSE(p.LoadFromStream("<first/><rect><boom/></rect><last/>"));
  // The element being read when the exception came is discarded, and last is not reached, so only
  // first remains.
  ASSERT_EQ(p.Nodes().Count(), 1);
  EXPECT_EQ(p.Nodes().GetNode(0)->GetName(), "first");
  EXPECT_EQ(p.LastError(), "reader failure");
}

TEST(KxXmlReader, ProgressStartsAndEnds) {
  KxParser p;
  std::vector<int> stages;
  // Only the stage is recorded: 0 at the start, 1 while reading, 2 at the end. The document needs
  // enough elements for stage 1 to be reported at all.
  p.OnProgress = [&](int stage, int value, int maximum) { stages.push_back(stage); };
  std::string doc;
  for (int i = 0; i < 200; ++i) doc += "<item a='1'/>";
  ASSERT_TRUE(p.LoadFromStream(doc));
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages.front(), 0);
  EXPECT_EQ(stages.back(), 2);
  EXPECT_NE(std::find(stages.begin(), stages.end(), 1), stages.end());

  int stopAfter = 50;
  p.OnProgress = nullptr;
  // The first 50 calls count down from 49 to 0 and return false; the 51st reaches -1 and asks for
  // the stop. Stopping is no error, so the load returns true with the nodes read so far.
  p.OnStop = [&] { return --stopAfter < 0; };
  ASSERT_TRUE(p.LoadFromStream(doc));
  EXPECT_LT(p.Nodes().Count(), 200);
}

TEST(KxXmlReader, HostileDocumentsEndWithAnErrorOrInLinearTime) {
  KxParser p;
  // Deep nesting ends with an error instead of exhausting the stack.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_FALSE(p.LoadFromStream(deep));
  EXPECT_FALSE(p.LastError().empty());
  std::string allowed;
  for (int i = 0; i < kXmlMaxDepth; ++i) allowed += "<a>";
  // The limit itself is still allowed. Elements left open at the end of the document do not make
  // the load fail either.
  EXPECT_TRUE(p.LoadFromStream(allowed));

  // Entities that double each other would grow the document exponentially.
  std::string laughs = "<!DOCTYPE l [";
  // Each entity holds the next one twice, so e0 would expand to 2^40 copies of the last text, from
  // a document of only a few kilobytes.
  for (int i = 0; i < 40; ++i)
    laughs += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";&e" + std::to_string(i + 1) + ";\">";
  laughs += "<!ENTITY e40 \"lol\">]><l>&e0;</l>";
  EXPECT_FALSE(p.LoadFromStream(laughs));
  EXPECT_NE(p.LastError().find("Entitäten"), std::string::npos);

  // Many unterminated constructs: each search for its end must not rescan
  // the rest of the document.
  for (const char* piece : {"<!--", "<![CDATA[", "<!ENTITY x '", "<!DOCTYPE d ["}) {
    SCOPED_TRACE(piece);
    std::string many;
    // If each of the 200000 openings scanned to the end of the document for its missing end, about
    // 2 * 10^10 pieces would be passed over. The time is not measured; such a search would show as
    // a test that hardly finishes.
    for (int i = 0; i < 200000; ++i) many += piece;
    EXPECT_TRUE(p.LoadFromStream(many));
  }

  // Attributes without end are bounded per element.
  std::string wide = "<e";
  // Ten more than allowed, so the limit is exceeded whichever way the boundary itself is treated.
  for (int i = 0; i < kXmlMaxAttributes + 10; ++i) wide += " a";
  EXPECT_FALSE(p.LoadFromStream(wide + "/>"));
  EXPECT_NE(p.LastError().find("Attribute"), std::string::npos);
}

TEST(KxXmlModel, NamesAndPrefixes) {
  KxNodeComment comment;
  KxNodeCDATA cdata;
  KxNodeEntity entity;
  EXPECT_EQ(comment.GetName(), "Comment");
  EXPECT_EQ(cdata.GetName(), "CDATA");
  EXPECT_EQ(entity.GetName(), "ENTITY");
  // Setting the name the node type already has, here in other case, stores nothing: the Name field
  // stays empty and GetName supplies the fixed one.
  entity.SetName("entity");
  EXPECT_EQ(entity.Name, "");

  const struct {
    const char* full;
    const char* prefix;
    const char* name;
  } cases[] = {{"xlink:href", "xlink", "href"}, {"a:b:c", "a", "b:c"}, {"plain", "", "plain"}, {"", "", ""}};
  for (const auto& c : cases) {
    KxNodeAttrib a;
    // The old prefix must be cleared when the full name has none. The split is at the first colon,
    // so a:b:c keeps b:c as its name.
    a.Prefix = "old";
    a.SetFullName(c.full);
    EXPECT_EQ(a.GetPrefix(), c.prefix) << c.full;
    EXPECT_EQ(a.GetName(), c.name) << c.full;
  }
}

TEST(KxXmlModel, ListsFindAndReindex) {
  KxNode root;
  root.AddChild(std::make_unique<KxNodeComment>());
  root.AddChild(std::make_unique<KxNodeCDATA>());
  // An element that is merely called Comment. The search must return it and not the comment node
  // before it, whose GetName is also Comment.
  KxNode* x = root.AddChildNode("Comment", "");
  EXPECT_EQ(root.FindChild("comment"), x);  // comments and CDATA are passed over
  EXPECT_EQ(root.FindChild("cdata"), nullptr);

  EXPECT_EQ(root.AddAttrib("", "v"), nullptr);
  EXPECT_EQ(root.GetAttributeCount(), 0);
  root.AddAttrib("width", "1");
  KxNodeAttrib* h = root.AddAttrib("height", "2");
  // From here on searches may use the index, so renaming, deleting and extracting must each keep
  // it in step with the list.
  root.Attributes->SetIndexed(true);
  EXPECT_EQ(root.FindAttribute("HEIGHT"), h);
  h->SetName("depth");
  EXPECT_EQ(root.FindAttribute("depth"), h);
  EXPECT_EQ(root.FindAttribute("height"), nullptr);
  // Position 1 is the renamed attribute. Its index entry has to go with it, while the one of width
  // must survive.
  root.Attributes->Delete(1);
  EXPECT_EQ(root.FindAttribute("depth"), nullptr);
  EXPECT_NE(root.FindAttribute("width"), nullptr);
  // A node taken out of an indexed list is no longer found through it.
  std::unique_ptr<KxNodeSample> taken = root.Attributes->Extract(0);
  // The node is destroyed before the next search, so an index entry left behind would lead to
  // freed memory.
  taken.reset();
  EXPECT_EQ(root.FindAttribute("width"), nullptr);
  EXPECT_EQ(root.GetAttribute(0), nullptr);

  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<g id='a'><c id='x'/></g><g><d id='b' k='K'/><d id='b' k='L'/></g>"));
  // The search descends into children and returns the first match in document order, here the one
  // with k='K'. Ids are compared with regard to case, as the search for "B" shows.
  KxNodeSample* found = FindNodeById("b", &p.Nodes());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->FindAttribute("k")->GetValue(), "K");
  EXPECT_EQ(FindNodeById("B", &p.Nodes()), nullptr);
  EXPECT_EQ(FindChildNodeByAttrib(p.Nodes().GetNode(1), "D", "k", false, "l"),
            p.Nodes().GetNode(1)->GetChild(1));
  EXPECT_EQ(FindChildNodeByAttrib(p.Nodes().GetNode(1), "", "k", true, "l"), nullptr);
}

// A reader lets go of elements it has read: their places stay empty, and
// searching, copying, comparing and writing the rest pass over them.
TEST(KxXmlModel, FreedPlacesArePassedOver) {
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<g><d id='a' k='1'/><d id='b' k='2'/><d id='c' k='3'/></g>"));
  auto* g = dynamic_cast<KxNode*>(p.Nodes().GetNode(0));
  ASSERT_NE(g, nullptr);
  // Switched on before anything is freed, so that the searches below also cover an index whose
  // list has lost an element.
  g->Children->SetIndexed(true);
  KxNodeSample* c = g->GetChild(2);
  // Freeing destroys the element but keeps its place, so the positions of the others do not move.
  // An index past the end is ignored.
  g->Children->Free(1);
  g->Children->Free(1);  // a second time changes nothing
  g->Children->Free(7);
  ASSERT_EQ(g->GetChildCount(), 3);
  EXPECT_EQ(g->GetChild(1), nullptr);
  EXPECT_EQ(g->GetChild(2), c);
  EXPECT_EQ(FindNodeById("b", &p.Nodes()), nullptr);
  EXPECT_EQ(FindNodeById("c", &p.Nodes()), c);
  EXPECT_EQ(FindChildNodeByAttrib(g, "d", "k", true, "3"), c);
  EXPECT_EQ(g->FindChild("d"), g->GetChild(0));
  std::string text;
  g->SaveToStream(text);
  // Looked for with both kinds of quote, so the check does not depend on which one the writer
  // uses.
  EXPECT_EQ(text.find("'2'"), std::string::npos);
  EXPECT_EQ(text.find("\"2\""), std::string::npos);
  EXPECT_NE(text.find("3"), std::string::npos);
  KxNode copy;
  copy.Assign(*g);
  // The copy takes over only the existing children, so it has two places where the original has
  // three, and a deep comparison of the two differs.
  EXPECT_EQ(copy.GetChildCount(), 2);
  EXPECT_NE(copy.Compare(*g, true), 0);
  EXPECT_EQ(g->Compare(*g, true), 0);
}

TEST(KxXmlModel, CompareAndCopy) {
  KxParser p;
  ASSERT_TRUE(p.LoadFromStream("<a x='1'><b><c v='1'/></b></a><a X='1'><b><c v='2'/></b></a>"));
  const KxNodeSample* one = p.Nodes().GetNode(0);
  const KxNodeSample* two = p.Nodes().GetNode(1);
  // Without the deep flag the children are left out, and the attribute names x and X count as
  // equal. The deep comparison reaches c, where the values 1 and 2 differ.
  EXPECT_EQ(one->Compare(*two, false), 0);
  EXPECT_NE(one->Compare(*two, true), 0);
  KxNodeComment comment;
  EXPECT_EQ(one->Compare(comment, true), 1);

  KxNode copy;
  copy.Assign(*one);
  EXPECT_EQ(copy.Compare(*one, true), 0);
  ASSERT_EQ(copy.GetChildCount(), 1);
  // A copied child must point to its new parent; still pointing to the source, it would dangle
  // once that document is gone.
  EXPECT_EQ(copy.GetChild(0)->Parent, &copy);
  EXPECT_NE(copy.GetChild(0), one->GetChild(0));
}

TEST(KxXmlModel, Writing) {
  KxNode a;
  a.SetName("a");
  a.SetText("a<b&c");
  std::string out;
  a.SaveToStream(out);
  EXPECT_EQ(out, "<a>a&lt;b&amp;c</a>\r\n");

  KxNode root;
  root.SetFullName("svg:g");
  root.AddAttrib("k", "\"<\"");
  root.AddChildNode("e", "");
  out.clear();
  root.SaveToStream(out);
  // Children go on lines of their own, indented by two spaces, and an element without content is
  // written in the short form.
  EXPECT_EQ(out, "<g k=\"\"&lt;\"\">\r\n  <e/>\r\n</g>\r\n");

  KxNodeDocument decl;
  decl.SetName("xml");
  decl.AddAttrib("version", "1.0");
  out.clear();
  decl.SaveToStream(out);
  EXPECT_EQ(out, "<?xml version=\"1.0\"?>\r\n");
}

}  // namespace c2xml
