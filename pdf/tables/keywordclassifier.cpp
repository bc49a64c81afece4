#include "pdf/tables/keywordclassifier.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/flattable.h"
#include "platform/texthash.h"
#include "statement/text/matchhelper.h"

namespace {

using TBits = TKeywordClassifier::TBits;

// The three answers for every list about one text, for the lists known when it was read
// (their ids are below Lists): a list added later asks for the text to be read again.
struct TAnswers {
  TBits Modes[3];
  std::size_t Lists = 0;
};

// A node of the automaton over all phrases (Aho-Corasick): its edges, its failure link (the
// longest proper suffix of its path that is a path too), the lists of the phrases that end
// here and those of every phrase that ends here or on the failure chain.
struct TNode {
  std::vector<std::pair<char16_t, int>> Edges;
  int Fail = 0;
  int Own = -1;  // index into FBits, or -1 when no phrase ends here
  int Out = -1;  // the same with the failure chain's phrases
};

// Bounds the memory of the kept answers (each holds three sets of list bits); the table is
// emptied when it is full. The texts of the page at work stay at hand in the text slots.
constexpr std::size_t kMaxKeptTexts = 1 << 13;
// Linking the automaton reads all of it, and the lists come one by one as the rules first ask
// about them, most of them on the first page: after a new list the questions are answered by
// the plain match until this many have gone by without another, and only then linked.
constexpr int kQuestionsBeforeLinking = 256;
// The root answers ASCII units through a table; other units through its edge list.
constexpr char16_t kRootTable = 128;

}  // namespace

struct TKeywordClassifier::TImpl {
  struct TList {
    QString Source;  // holds the list's text, so its address stays its own while kept
    QStringList Phrases;
  };
  // The lists asked about last, by the address of their text: two ways to a set, the one
  // used less lately giving way, as a row's rules ask about lists in turns and two lists
  // that shared one slot would push each other out on every question.
  struct TListSlot {
    const QChar* Data = nullptr;
    qsizetype Size = -1;
    int Id = -1;
  };
  struct TListSet {
    TListSlot Ways[2];
    int Last = 0;  // the way that answered last
  };
  // More room than the lists the table search asks about, so that sets are rarely full.
  static constexpr std::size_t kListSets = 256;
  std::array<TListSet, kListSets> Slots{};
  std::vector<TList> Lists;
  struct TAddressHash {
    std::size_t operator()(const QChar* p) const { return MixedAddress(p); }
  };
  TFlatTable<const QChar*, int, TAddressHash> ListIds;
  TBits EmptyPhrase;  // lists holding an empty phrase, which only an empty value equals
  std::vector<TNode> Nodes{TNode()};
  std::array<int, kRootTable> Root{};
  std::vector<TBits> Bits;
  // Phrases were added since the last Link; the automaton cannot answer until it is linked.
  bool Unlinked = false;
  int QuestionsUnlinked = 0;

  // The answers of the texts seen, by text: an index into Answers, whose room is taken once
  // for kMaxKeptTexts, so that the text slots' pointers into it stay valid until forgotten.
  TFlatTable<QString, std::uint32_t, TTextHasher> Kept;
  std::vector<TAnswers> Answers;
  // The texts asked about last (an element and its neighbours, in turns), by the address of
  // their text (direct-mapped). A slot holds the text, so its buffer is not freed or
  // changed while the slot names it.
  struct TTextSlot {
    QString Text;
    const TAnswers* Answers = nullptr;
  };
  // A page's rows keep a few hundred elements alive that are asked about in turns; fewer
  // slots than that make them push each other out and send most questions to the hash table.
  static constexpr std::size_t kTextSlots = 2048;
  std::array<TTextSlot, kTextSlots> TextSlots{};

  void ForgetAnswers() {
    Kept.clear();
    Answers.clear();
    for (TTextSlot& slot : TextSlots) slot = TTextSlot();
  }

  TImpl() { Root.fill(-1); }

  int Child(int node, char16_t c) const {
    if (node == 0 && c < kRootTable) return Root[c];
    for (const auto& [unit, next] : Nodes[static_cast<std::size_t>(node)].Edges)
      if (unit == c) return next;
    return -1;
  }

  int AddChild(int node, char16_t c) {
    const int found = Child(node, c);
    if (found >= 0) return found;
    const int made = static_cast<int>(Nodes.size());
    Nodes.emplace_back();
    Nodes[static_cast<std::size_t>(node)].Edges.emplace_back(c, made);
    if (node == 0 && c < kRootTable) Root[c] = made;
    return made;
  }

  void AddPhrase(const QString& phrase, int id) {
    if (phrase.isEmpty()) {
      EmptyPhrase.set(static_cast<std::size_t>(id));
      return;
    }
    int node = 0;
    for (QChar c : phrase) node = AddChild(node, c.unicode());
    TNode& end = Nodes[static_cast<std::size_t>(node)];
    if (end.Own < 0) {
      end.Own = static_cast<int>(Bits.size());
      Bits.emplace_back();
    }
    Bits[static_cast<std::size_t>(end.Own)].set(static_cast<std::size_t>(id));
  }

  // Failure links and the chains' lists, breadth first, after the phrases of a new list.
  void Link() {
    // The chain indexes made last time are dropped; the phrases' own sets stay.
    std::vector<TBits> own;
    own.reserve(Bits.size());
    for (TNode& n : Nodes) {
      if (n.Own >= 0) {
        own.push_back(Bits[static_cast<std::size_t>(n.Own)]);
        n.Own = static_cast<int>(own.size()) - 1;
      }
      n.Out = -1;
    }
    Bits = std::move(own);
    std::deque<int> queue;
    for (const auto& [unit, next] : Nodes[0].Edges) {
      Nodes[static_cast<std::size_t>(next)].Fail = 0;
      queue.push_back(next);
    }
    while (!queue.empty()) {
      const int node = queue.front();
      queue.pop_front();
      TNode& n = Nodes[static_cast<std::size_t>(node)];
      const int failOut = Nodes[static_cast<std::size_t>(n.Fail)].Out;
      if (n.Own >= 0 && failOut >= 0) {
        n.Out = static_cast<int>(Bits.size());
        Bits.push_back(Bits[static_cast<std::size_t>(n.Own)] | Bits[static_cast<std::size_t>(failOut)]);
      } else {
        n.Out = n.Own >= 0 ? n.Own : failOut;
      }
      for (const auto& [unit, next] : Nodes[static_cast<std::size_t>(node)].Edges) {
        int f = n.Fail;
        int target = Child(f, unit);
        while (target < 0 && f != 0) {
          f = Nodes[static_cast<std::size_t>(f)].Fail;
          target = Child(f, unit);
        }
        Nodes[static_cast<std::size_t>(next)].Fail = target >= 0 && target != next ? target : 0;
        queue.push_back(next);
      }
    }
  }

  // An address with every bit of it reaching the low bits: texts made once at start-up lie
  // at regular strides, which a plain remainder maps onto few slots.
  static std::size_t MixedAddress(const QChar* data) {
    return static_cast<std::size_t>(MixBits(reinterpret_cast<std::uintptr_t>(data)));
  }

  static std::size_t Slot(const QChar* data, std::size_t count) {
    return (reinterpret_cast<std::uintptr_t>(data) >> 4) % count;
  }

  // The id of a list, registering it on first sight; -1 when the bits are all taken. The
  // list asked about last through the same slot is answered in line: nearly every question.
  int ListId(const QString& list) {
    const QChar* data = list.constData();
    TListSet& set = Slots[MixedAddress(data) % kListSets];
    for (int w = 0; w < 2; ++w) {
      const TListSlot& slot = set.Ways[w];
      if (slot.Data == data && slot.Size == list.size()) {
        set.Last = w;
        return slot.Id;
      }
    }
    return ListIdLookedUp(list);
  }

  [[gnu::noinline]] int ListIdLookedUp(const QString& list) {
    const QChar* data = list.constData();
    TListSet& set = Slots[MixedAddress(data) % kListSets];
    int id = -1;
    if (const int* found = ListIds.find(data)) {
      id = *found;
    } else {
      for (std::size_t k = 0; k < Lists.size() && id < 0; ++k)
        if (Lists[k].Source == list) id = static_cast<int>(k);
      if (id < 0) {
        if (Lists.size() >= kMaxLists) return -1;
        id = static_cast<int>(Lists.size());
        Lists.push_back({list, TMatchHelper::NormalisedPhrases(list)});
        for (const QString& phrase : Lists.back().Phrases) AddPhrase(phrase, id);
        Unlinked = true;
        QuestionsUnlinked = 0;
        // Answers kept so far know nothing of the new list; they stay right for the lists
        // they were read with and are read again when asked about a newer one.
      }
      // Only the kept copy's address names the list: it cannot be freed or reused.
      const QString& kept = Lists[static_cast<std::size_t>(id)].Source;
      ListIds.insert_or_assign(kept.constData(), id);
      if (kept.constData() != data) return id;
    }
    set.Last = 1 - set.Last;
    set.Ways[set.Last] = {data, list.size(), id};
    return id;
  }

  // One pass over the normalised value gives all three answers of every list.
  TAnswers Classify(const QString& s) const {
    TAnswers a;
    a.Lists = Lists.size();
    thread_local std::u16string units;
    const std::u16string& value = TMatchHelper::NormaliseValueInto(s, units);
    if (value.empty()) {
      a.Modes[TKeywordClassifier::mWhole] = EmptyPhrase;
      return a;
    }
    int node = 0, prefix = 0;
    for (const char16_t c : value) {
      if (prefix >= 0) {
        prefix = Child(prefix, c);
        if (prefix >= 0) {
          const int own = Nodes[static_cast<std::size_t>(prefix)].Own;
          if (own >= 0) a.Modes[TKeywordClassifier::mStarts] |= Bits[static_cast<std::size_t>(own)];
        }
      }
      int next = Child(node, c);
      while (next < 0 && node != 0) {
        node = Nodes[static_cast<std::size_t>(node)].Fail;
        next = Child(node, c);
      }
      node = next >= 0 ? next : 0;
      const int out = Nodes[static_cast<std::size_t>(node)].Out;
      if (out >= 0) a.Modes[TKeywordClassifier::mContains] |= Bits[static_cast<std::size_t>(out)];
    }
    if (prefix >= 0) {
      const int own = Nodes[static_cast<std::size_t>(prefix)].Own;
      if (own >= 0) a.Modes[TKeywordClassifier::mWhole] = Bits[static_cast<std::size_t>(own)];
    }
    return a;
  }

  // The answers of the text in its slot, or nullptr when the slot holds another or its
  // answers were read before list id came.
  const TAnswers* AnswersInSlot(const QString& s, std::size_t id) const {
    const TTextSlot& slot = TextSlots[Slot(s.constData(), kTextSlots)];
    if (slot.Answers && slot.Text.constData() == s.constData() && slot.Text.size() == s.size() &&
        id < slot.Answers->Lists)
      return slot.Answers;
    return nullptr;
  }

  // The questions that a list's and a text's slots do not answer, out of line: the question
  // answered in line (nearly every one) then costs only the two slot looks.
  [[gnu::noinline]] bool MatchLookedUp(const QString& s, const QString& list, TMode mode, int id) {
    if (id < 0) return TMatchHelper::Match(s, list, mode == mWhole, mode == mStarts);
    if (Unlinked) {
      if (++QuestionsUnlinked < kQuestionsBeforeLinking)
        return TMatchHelper::Match(s, list, mode == mWhole, mode == mStarts);
      Link();
      Unlinked = false;
    }
    const TAnswers* answers = AnswersInSlot(s, static_cast<std::size_t>(id));
    return (answers ? *answers : AnswersLookedUp(s, static_cast<std::size_t>(id)))
        .Modes[mode][static_cast<std::size_t>(id)];
  }

  // A text whose slot holds no answers for list id: looked up by its value, and classified
  // when it is new or was read before list id came.
  [[gnu::noinline]] const TAnswers& AnswersLookedUp(const QString& s, std::size_t id) {
    TTextSlot& slot = TextSlots[Slot(s.constData(), kTextSlots)];
    const std::size_t hash = TextHash(s);  // for the look and for keeping a new text's answers
    const std::uint32_t* found = Kept.findHashed(hash, [&s](const QString& kept) { return kept == s; });
    if (!found) {
      if (Answers.size() >= kMaxKeptTexts) ForgetAnswers();
      if (Answers.capacity() < kMaxKeptTexts) Answers.reserve(kMaxKeptTexts);
      Answers.push_back(Classify(s));
      found = &Kept.emplaceHashed(s, static_cast<std::uint32_t>(Answers.size() - 1), hash);
    } else if (Answers[*found].Lists <= id) {
      // Read again in place: the slots pointing at these answers see the new ones.
      Answers[*found] = Classify(s);
    }
    const TAnswers& answers = Answers[*found];
    // The slot takes the caller's text: its buffer is the address asked with next time.
    slot = {s, &answers};
    return answers;
  }
};

TKeywordClassifier& TKeywordClassifier::Instance() {
  static TKeywordClassifier classifier;
  return classifier;
}

TKeywordClassifier::TKeywordClassifier() : FImpl(std::make_unique<TImpl>()) {}
TKeywordClassifier::~TKeywordClassifier() = default;

bool TKeywordClassifier::Match(const QString& s, const QString& list, TMode mode) {
  TImpl& impl = *FImpl;
  const int id = impl.ListId(list);
  if (id >= 0 && !impl.Unlinked)
    if (const TAnswers* answers = impl.AnswersInSlot(s, static_cast<std::size_t>(id)))
      return answers->Modes[mode][static_cast<std::size_t>(id)];
  return impl.MatchLookedUp(s, list, mode, id);
}
