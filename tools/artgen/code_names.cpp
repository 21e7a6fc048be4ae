/*
 * Finds the art names written as string literals in C++ sources and picks out those that match no
 * generated art. Each .cpp and .h file under the folder is split into tokens and scanned once,
 * with rule tables saying which calls, brace lists and assignments hold a name and of what kind.
 * The file's path decides its stage, which switches the stage-only rules on and travels with each
 * name found. The finished list is then put to the art names, which use that stage to choose the
 * sets to search. No C++ is parsed beyond brackets and commas, so a name counts by the shape of
 * the tokens around it.
 */
#include "tools/artgen/code_names.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/artgen/cpp_tokens.h"
#include "tools/artgen/rel_path.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

// Which argument of a call or brace list holds the name.
enum class Place { First, Second, Last, FirstLiteral, Every };

// A rule matches on the bare word, whatever object or namespace stands before it, so a new word
// here applies to all functions of that name.
struct CallRule {
    const char* word;
    char open;   // '(' for a call, '{' for a brace list
    NameKind kind;
    Place place;
};

// Calls and lists whose arguments name art; see code_names.h.
constexpr CallRule kStageCalls[] = {
    {"show", '(', NameKind::Picture, Place::Last},
    {"picture", '(', NameKind::Picture, Place::Second},
    {"has", '(', NameKind::Picture, Place::Second},
    {"PictureSpot", '{', NameKind::Picture, Place::Second},
    {"surprise", '(', NameKind::Picture, Place::First},
    {"simpleRun", '(', NameKind::Picture, Place::First},
    {"resetObjectPosition", '(', NameKind::Picture, Place::First},
    {"Names", '{', NameKind::Picture, Place::Every},
    {"cycle", '(', NameKind::PicturePattern, Place::Last},
    {"play", '(', NameKind::PicturePattern, Place::Last},
    {"changeAnimation", '(', NameKind::Animation, Place::FirstLiteral},
    {"setAnimation", '(', NameKind::Animation, Place::FirstLiteral},
    {"addAnimation", '(', NameKind::Animation, Place::FirstLiteral},
    {"addEventListener", '(', NameKind::Event, Place::FirstLiteral},
    {"onSkeletonEvent", '(', NameKind::Event, Place::FirstLiteral},
};
// Applied to files with and without a stage, as a folder can be checked against the art of all
// stages.
constexpr CallRule kAllCalls[] = {
    {"loadSkeleton", '(', NameKind::Folder, Place::First},
};

// `word = "literal"`.
struct AssignRule {
    const char* word;
    NameKind kind;
    // When true, the rule is skipped in files that belong to no stage.
    bool stageOnly;
};
constexpr AssignRule kAssignments[] = {
    {"dataDir", NameKind::Folder, false},
    {"animation", NameKind::Animation, true},
};

// The state's own callbacks, not skeleton events.
bool isStateCallback(const std::string& name) { return name == "onStart" || name == "onComplete"; }

bool isFileName(const std::string& text) {
    const std::string ext = extensionOf(text);
    // A literal starting with a dot, such as ".png", is a suffix to be joined to something and not
    // a file.
    return !text.empty() && text.front() != '.' && (ext == "png" || ext == "jpg" || ext == "mp3");
}

using Tokens = std::vector<Token>;
using Range = std::pair<size_t, size_t>;   // [first, last)

bool isPunct(const Tokens& t, size_t i, char c) {
    // The bounds test lets callers look several tokens ahead without checking the size themselves.
    return i < t.size() && t[i].kind == Token::Punct && t[i].text[0] == c;
}

// The index of the bracket closing the one at `open`, or t.size().
size_t closing(const Tokens& t, size_t open) {
    // One depth serves the three bracket kinds: in `f(a, {b})` it goes 1, 2, 1, 0, and the last
    // ")" is the answer.
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].kind != Token::Punct) continue;
        const char c = t[i].text[0];
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return i;
        }
    }
    return t.size();
}

// The arguments between the bracket at `open` and its closing one, split at top-level commas.
std::vector<Range> arguments(const Tokens& t, size_t open) {
    const size_t close = closing(t, open);
    std::vector<Range> args;
    size_t start = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        if (isPunct(t, i, '(') || isPunct(t, i, '{') || isPunct(t, i, '[')) {
            // Jumps over the nested group so that its commas do not split: `show(key(a, b),
            // "normal")` has two arguments, not three.
            i = closing(t, i);
        } else if (isPunct(t, i, ',')) {
            args.push_back({start, i});
            start = i + 1;
        }
    }
    // Leaves out the empty piece after a trailing comma and that of an empty list. Otherwise
    // `{"a", "b",}` would seem to end in an argument that is no literal.
    if (start < close) args.push_back({start, close});
    return args;
}

// The argument's literal when it is one alone, or made a std::string: `"x"`, `std::string("x")`.
const Token* literal(const Tokens& t, Range r) {
    if (r.second == r.first + 1 && t[r.first].kind == Token::Text) return &t[r.first];
    // The tokens of `std::string("x")`, with "::" as two colons; nullptr marks the place of the
    // literal, at index 5.
    static const char* const kMade[] = {"std", ":", ":", "string", "(", nullptr, ")"};
    if (r.second != r.first + 7) return nullptr;
    for (size_t k = 0; k < 7; ++k) {
        const Token& tok = t[r.first + k];
        // The fixed parts must not be literals themselves, so a quoted "std" does not pass for the
        // word.
        if (kMade[k] ? tok.kind == Token::Text || tok.text != kMade[k] : tok.kind != Token::Text) return nullptr;
    }
    return &t[r.first + 5];
}

std::vector<const Token*> picked(const Tokens& t, const std::vector<Range>& args, Place place) {
    std::vector<const Token*> out;
    // An argument that is not a whole literal adds nothing, and no neighbour takes its place:
    // `show("a", pose)` with Place::Last gives no name, not "a".
    auto at = [&](size_t k) {
        if (k < args.size())
            if (const Token* lit = literal(t, args[k])) out.push_back(lit);
    };
    switch (place) {
    case Place::First: at(0); break;
    case Place::Second: at(1); break;
    case Place::Last: if (!args.empty()) at(args.size() - 1); break;
    case Place::FirstLiteral:
        // Skips leading arguments that are no literals: `setAnimation(0, "walk", true)` gives
        // "walk".
        for (const Range& r : args)
            if (const Token* lit = literal(t, r)) {
                out.push_back(lit);
                break;
            }
        break;
    case Place::Every: for (size_t k = 0; k < args.size(); ++k) at(k); break;
    }
    return out;
}

class FileScan {
public:
    FileScan(const std::string& shown, std::optional<std::string> stage, std::vector<CodeName>& out)
        : shown_(shown), stage_(std::move(stage)), out_(out) {}

    void scan(const Tokens& t) {
        // Moves on by one token even after a rule has matched, so calls nested in the arguments of
        // another are read too.
        for (size_t i = 0; i < t.size(); ++i) {
            // File names count wherever they stand, with no call or assignment around them needed.
            if (t[i].kind == Token::Text && isFileName(t[i].text)) add(t[i], NameKind::File);
            if (t[i].kind != Token::Word) continue;
            if (t[i].text == "ImageSet") imageSet(t, i + 1);
            for (const CallRule& rule : kAllCalls) call(t, i, rule);
            if (stage_)
                for (const CallRule& rule : kStageCalls) call(t, i, rule);
            for (const AssignRule& rule : kAssignments) assignment(t, i, rule);
        }
    }

private:
    // A reference, so the string passed in must live until the scan is done.
    const std::string& shown_;
    std::optional<std::string> stage_;
    std::vector<CodeName>& out_;

    void add(const Token& tok, NameKind kind) {
        // The lookup refuses empty names, so an empty literal would be reported as unknown if it
        // were kept.
        if (tok.text.empty()) return;
        if (kind == NameKind::Event && isStateCallback(tok.text)) return;
        // File names in other places are checked as files already.
        if (kind != NameKind::File && isFileName(tok.text)) return;
        out_.push_back({shown_, tok.line, tok.text, kind, stage_});
    }

    void call(const Tokens& t, size_t i, const CallRule& rule) {
        if (t[i].text != rule.word) return;
        size_t open = i + 1;
        if (rule.open == '{' && open < t.size() && t[open].kind == Token::Word) ++open;   // `Names walk{...}`
        if (!isPunct(t, open, rule.open)) return;
        for (const Token* lit : picked(t, arguments(t, open), rule.place)) add(*lit, rule.kind);
    }

    void assignment(const Tokens& t, size_t i, const AssignRule& rule) {
        if (t[i].text != rule.word || (rule.stageOnly && !stage_)) return;
        // The second '=' test leaves out comparisons: `animation == "walk"` names nothing.
        if (!isPunct(t, i + 1, '=') || isPunct(t, i + 2, '=') || i + 2 >= t.size() || t[i + 2].kind != Token::Text) return;
        if (isPunct(t, i + 3, '+')) return;   // a prefix of a name built at run time
        add(t[i + 2], rule.kind);
    }

    // The picture list is the set's first member: `ImageSet{{...}, ...}` or `ImageSet{.images = {...}, ...}`.
    void imageSet(const Tokens& t, size_t open) {
        if (open < t.size() && t[open].kind == Token::Word) ++open;   // a named set: `ImageSet kanojo{...}`
        if (!isPunct(t, open, '{')) return;
        size_t list = open + 1;
        // The dot, `images` and '=' take three tokens, so the list's brace is looked for three
        // places on.
        if (isPunct(t, list, '.') && list + 3 < t.size() && t[list + 1].text == "images" && isPunct(t, list + 2, '='))
            list += 3;
        // A list given by a variable has no brace here and is passed over.
        if (!isPunct(t, list, '{')) return;
        for (const Token* lit : picked(t, arguments(t, list), Place::Every)) add(*lit, NameKind::Folder);
    }
};

// The stage whose code a source file is: the folder after "stages/", when that is a stage.
std::optional<std::string> stageOf(const fs::path& shown, const ArtNames& art) {
    std::vector<std::string> parts;
    for (const auto& p : shown) parts.push_back(p.string());
    // Needs a part after the id: "stages/7/visit.cpp" can belong to stage 7, while a file lying
    // directly in "stages" cannot.
    for (size_t k = 0; k + 2 < parts.size(); ++k)
        if (parts[k] == "stages" && art.isStage(parts[k + 1])) return parts[k + 1];
    return std::nullopt;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

const char* kindName(NameKind kind) {
    switch (kind) {
    case NameKind::File: return "file";
    case NameKind::Folder: return "folder";
    case NameKind::Picture: return "picture name";
    case NameKind::PicturePattern: return "picture pattern";
    case NameKind::Animation: return "skeleton animation";
    case NameKind::Event: return "skeleton event";
    }
    return "";
}

std::vector<CodeName> findCodeNames(const fs::path& folder, const ArtNames& art) {
    // Absolute, so that files are shown from the folder's own name even for "game" or "game/".
    fs::path root = fs::absolute(folder).lexically_normal();
    // "game/" keeps its trailing slash when normalised, which leaves the file name empty; the
    // parent path is then the folder itself.
    if (root.filename().empty()) root = root.parent_path();
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(sources.begin(), sources.end());
    std::vector<CodeName> out;
    for (const auto& p : sources) {
        const fs::path shown = fs::relative(p, root.parent_path());
        std::vector<CodeName> found;
        // The stage is read from the path below the root, so a folder called "stages" above the
        // root does not count. The scanner is a temporary because it refers to the shown path,
        // which lasts just for this statement.
        FileScan(shown.generic_string(), stageOf(fs::relative(p, root), art), found).scan(tokenize(readAll(p)));
        // A call's names are added when its word is reached, ahead of file names on earlier lines
        // of its arguments, so line order has to be restored. Names on one line keep their scan
        // order.
        std::stable_sort(found.begin(), found.end(), [](const CodeName& a, const CodeName& b) { return a.line < b.line; });
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// Keeps one entry per use, so a wrong name used in three places is listed three times, in the
// order of the input.
std::vector<CodeName> unknownNames(const std::vector<CodeName>& names, const ArtNames& art) {
    std::vector<CodeName> unknown;
    for (const CodeName& n : names)
        if (!art.knows(n.kind, n.name, n.stage)) unknown.push_back(n);
    return unknown;
}

} // namespace artgen
