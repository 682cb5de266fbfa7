/*
 * Rewrites JSON with comments in one layout, keeping the comments and the spelling of strings and
 * numbers. Format() runs three stages: Lexer cuts the text into tokens, each carrying the comments
 * before it; Parser builds a tree of Nodes and hands each comment to a member, to the end of a
 * container or to the document; Printer writes the tree, choosing one line or several for each
 * container. Lexer and Parser stop at the first problem and report its line and column.
 * FilesUnder() lists content files by their extension.
 */
#include "platform/resources/ContentFormat.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Comment {
  std::string text;   // "// ..." or "/* ... */" as written (a line comment without its end of line)
  bool ownLine = false;  // nothing but blanks before it on its line
};

enum class TokenKind { Punct, String, Number, Literal, End };

// The text is the exact source spelling, quotes and escapes included. Line and column count from 1
// and serve the error messages.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::vector<Comment> before;  // the comments between the previous token and this one
  int line = 1;
  int column = 1;
};

// Checks the spelling of tokens but not their order, which is left to Parser. The view it holds
// must outlive Run(); the tokens own copies of their text.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : _text(text) {}

  bool Run(std::vector<Token>& tokens, std::string& error) {
    std::vector<Comment> pending;
    // True from the start, so a comment opening the document counts as standing on its own line.
    bool lineStart = true;
    while (true) {
      SkipBlanks(lineStart);
      if (_pos >= _text.size()) break;
      char c = _text[_pos];
      if (c == '/' && _pos + 1 < _text.size() && (_text[_pos + 1] == '/' || _text[_pos + 1] == '*')) {
        Comment comment;
        comment.ownLine = lineStart;
        if (!ReadComment(comment.text, error)) return false;
        pending.push_back(std::move(comment));
        // A second comment on the same line is not on its own line, as the first one precedes it.
        // The next line break sets the flag again.
        lineStart = false;
        continue;
      }
      Token token;
      token.line = _line;
      token.column = Column();
      token.before = std::move(pending);
      pending.clear();
      if (c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',') {
        token.kind = TokenKind::Punct;
        token.text = std::string(1, c);
        ++_pos;
      } else if (c == '"') {
        token.kind = TokenKind::String;
        if (!ReadString(token.text, error)) return false;
      } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
        token.kind = TokenKind::Number;
        if (!ReadNumber(token.text, error)) return false;
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        size_t start = _pos;
        while (_pos < _text.size() && std::isalpha(static_cast<unsigned char>(_text[_pos]))) ++_pos;
        token.text = std::string(_text.substr(start, _pos - start));
        if (token.text != "true" && token.text != "false" && token.text != "null")
          return Fail(error, token.line, token.column, "unexpected '" + token.text + "'");
        token.kind = TokenKind::Literal;
      } else {
        return Fail(error, _line, Column(), std::string("unexpected character '") + c + "'");
      }
      lineStart = false;
      tokens.push_back(std::move(token));
    }
    Token end;
    end.kind = TokenKind::End;
    end.line = _line;
    end.column = Column();
    end.before = std::move(pending);
    // The list ends with an End token even for empty text, and it carries the comments after the
    // last real token. Parser relies on it to stop.
    tokens.push_back(std::move(end));
    return true;
  }

  // Returns false so that callers can report and leave in one statement. Parser uses it too, which
  // gives both stages the same message form.
  static bool Fail(std::string& error, int line, int column, const std::string& message) {
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    return false;
  }

 private:
  // Counts bytes since the line began, so a two-byte character moves the column by 2.
  int Column() const { return static_cast<int>(_pos - _lineStart) + 1; }

  void NewLine() {
    ++_line;
    _lineStart = _pos;
  }

  void SkipBlanks(bool& lineStart) {
    while (_pos < _text.size()) {
      char c = _text[_pos];
      if (c == '\n') {
        ++_pos;
        NewLine();
        lineStart = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++_pos;
      } else {
        break;
      }
    }
  }

  bool ReadComment(std::string& out, std::string& error) {
    size_t start = _pos;
    if (_text[_pos + 1] == '/') {
      while (_pos < _text.size() && _text[_pos] != '\n') ++_pos;
      // Stops before the line break, which SkipBlanks() then consumes so that the line count and
      // lineStart stay right.
      out = std::string(_text.substr(start, _pos - start));
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\r')) out.pop_back();
      return true;
    }
    // Remembered here because an unterminated comment is reported where it opens, not at the end
    // of the text.
    int line = _line, column = Column();
    _pos += 2;
    while (_pos + 1 < _text.size() && !(_text[_pos] == '*' && _text[_pos + 1] == '/')) {
      // Line breaks inside the comment must be counted, or every later position would be off.
      if (_text[_pos] == '\n') {
        ++_pos;
        NewLine();
      } else {
        ++_pos;
      }
    }
    if (_pos + 1 >= _text.size()) return Fail(error, line, column, "unterminated comment");
    _pos += 2;
    out = std::string(_text.substr(start, _pos - start));
    return true;
  }

  bool ReadString(std::string& out, std::string& error) {
    int line = _line, column = Column();
    size_t start = _pos++;
    while (_pos < _text.size()) {
      unsigned char c = static_cast<unsigned char>(_text[_pos]);
      if (c == '"') {
        ++_pos;
        // Nothing is decoded: the text keeps its quotes and escapes, and Printer writes it back
        // unchanged.
        out = std::string(_text.substr(start, _pos - start));
        return true;
      }
      // This also refuses a raw line break, so a string stays on one line and needs no line
      // counting.
      if (c < 0x20) return Fail(error, _line, Column(), "a control character inside a string");
      if (c == '\\') {
        if (_pos + 1 >= _text.size()) break;
        char e = _text[_pos + 1];
        if (e == 'u') {
          // The four hex digits sit 2 to 5 places after the backslash; the whole escape is 6
          // characters long.
          for (int i = 2; i < 6; ++i)
            if (_pos + i >= _text.size() || !std::isxdigit(static_cast<unsigned char>(_text[_pos + i])))
              return Fail(error, _line, Column(), "a bad \\u escape");
          _pos += 6;
          continue;
        }
        if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos)
          return Fail(error, _line, Column(), std::string("a bad escape '\\") + e + "'");
        // Skipping both characters keeps an escaped quote from ending the string.
        _pos += 2;
        continue;
      }
      ++_pos;
    }
    return Fail(error, line, column, "unterminated string");
  }

  // The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(std::string& out, std::string& error) {
    int line = _line, column = Column();
    size_t start = _pos;
    auto digits = [&] {
      size_t from = _pos;
      while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) ++_pos;
      return _pos - from;
    };
    if (_text[_pos] == '-') ++_pos;
    if (_pos < _text.size() && _text[_pos] == '0') {
      // After a leading 0 no further digits are read, so "01" reaches the last check with its 1
      // left over and is refused.
      ++_pos;
    } else if (digits() == 0) {
      return Fail(error, line, column, "a bad number");
    }
    if (_pos < _text.size() && _text[_pos] == '.') {
      ++_pos;
      if (digits() == 0) return Fail(error, line, column, "a bad number");
    }
    if (_pos < _text.size() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
      ++_pos;
      if (_pos < _text.size() && (_text[_pos] == '+' || _text[_pos] == '-')) ++_pos;
      if (digits() == 0) return Fail(error, line, column, "a bad number");
    }
    // Catches what sticks to the number, such as "12abc" or "1.2.3", instead of splitting it into
    // two tokens.
    if (_pos < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '.'))
      return Fail(error, line, column, "a bad number");
    out = std::string(_text.substr(start, _pos - start));
    return true;
  }

  std::string_view _text;
  size_t _pos = 0;
  size_t _lineStart = 0;
  int _line = 1;
};

struct Node;

// One element of an array or one key with its value, together with the comments that travel with
// it.
struct Member {
  std::vector<std::string> comments;  // on their own lines before the member
  std::string key;                    // objects only, the key's string as written
  // A pointer, because Node is not complete yet at this place and the two types contain each
  // other.
  std::unique_ptr<Node> value;
  std::string trailing;               // a comment after the member on its line
};

// Scalars use text and number; containers use members and closing. The number flag is what
// IsNumberList() looks at.
struct Node {
  enum class Kind { Scalar, Array, Object } kind = Kind::Scalar;
  bool number = false;
  std::string text;  // a scalar as written
  std::vector<Member> members;
  std::vector<std::string> closing;  // comments after the last member
};

// Recursive descent over the token list: Value() calls Container() for a bracket, which calls
// Value() for each member. Comments are moved out of the tokens, so a list can be parsed once. It
// must end with an End token.
class Parser {
 public:
  explicit Parser(std::vector<Token>& tokens) : _tokens(tokens) {}

  // Comments before and after the document's value go to leading / trailing.
  bool Run(Node& root, std::vector<std::string>& leading, std::vector<std::string>& trailing, std::string& error) {
    // Value() does not look at the comments of the token it takes, so they have to be collected
    // before it is called, here and in Container(). Otherwise they would be lost.
    for (Comment& c : _tokens[0].before) leading.push_back(std::move(c.text));
    _tokens[0].before.clear();
    if (!Value(root, error)) return false;
    const Token& end = Peek();
    if (end.kind != TokenKind::End) return Lexer::Fail(error, end.line, end.column, "text after the document");
    for (const Comment& c : end.before) trailing.push_back(c.text);
    return true;
  }

 private:
  const Token& Peek() const { return _tokens[_next]; }
  // Never past the end token.
  Token& Take() { return _tokens[_tokens[_next].kind == TokenKind::End ? _next : _next++]; }

  static void Leading(Token& token, std::vector<std::string>& into) {
    for (Comment& c : token.before) into.push_back(std::move(c.text));
    // Emptied so that a token looked at twice, as an array element's first token is, hands over
    // its comments once.
    token.before.clear();
  }

  // The comments before the token that follows a member: the first one, when it shares the
  // member's line, stays with the member; the others belong to what comes next.
  static void SplitAfter(Token& token, Member& member, std::vector<std::string>& rest) {
    size_t i = 0;
    if (!token.before.empty() && !token.before[0].ownLine && member.trailing.empty()) {
      member.trailing = std::move(token.before[0].text);
      i = 1;
    }
    for (; i < token.before.size(); ++i) rest.push_back(std::move(token.before[i].text));
    token.before.clear();
  }

  bool Value(Node& node, std::string& error) {
    Token& t = Take();
    switch (t.kind) {
      case TokenKind::String:
      case TokenKind::Literal:
      case TokenKind::Number:
        node.kind = Node::Kind::Scalar;
        node.number = t.kind == TokenKind::Number;
        node.text = t.text;
        return true;
      case TokenKind::End:
        return Lexer::Fail(error, t.line, t.column, "the document ends early");
      case TokenKind::Punct:
        if (t.text == "{") return Container(node, Node::Kind::Object, "}", error);
        if (t.text == "[") return Container(node, Node::Kind::Array, "]", error);
        return Lexer::Fail(error, t.line, t.column, "unexpected '" + t.text + "'");
    }
    return false;
  }

  // Called with the opening bracket already taken; returns after taking the closing one.
  bool Container(Node& node, Node::Kind kind, const char* close, std::string& error) {
    node.kind = kind;
    std::vector<std::string> carried;  // comments waiting for the next member
    bool comma = false;                // the last member was followed by a comma
    while (true) {
      Token& first = Take();
      Leading(first, carried);
      if (first.kind == TokenKind::End) return Lexer::Fail(error, first.line, first.column, "the document ends early");
      if (first.kind == TokenKind::Punct && first.text == close) {
        // JSON allows no comma after the last member, so "[1,]" is refused.
        if (comma) return Lexer::Fail(error, first.line, first.column, "a comma before '" + first.text + "'");
        node.closing = std::move(carried);
        return true;
      }
      // The first member needs no comma before it; each later one does.
      if (!node.members.empty() && !comma)
        return Lexer::Fail(error, first.line, first.column, std::string("expected ',' or '") + close + "'");
      comma = false;
      Member member;
      member.comments = std::move(carried);
      carried.clear();
      if (kind == Node::Kind::Object) {
        if (first.kind != TokenKind::String) return Lexer::Fail(error, first.line, first.column, "expected a key");
        member.key = first.text;
        Token& colon = Take();
        Leading(colon, member.comments);
        if (colon.kind != TokenKind::Punct || colon.text != ":")
          return Lexer::Fail(error, colon.line, colon.column, "expected ':'");
        // A comment between the colon and the value has no place of its own in the output, so it
        // joins those above the member.
        Leading(_tokens[_next], member.comments);
      } else {
        // Value() takes that token again. Stepping back is exact because Take() moved forward: the
        // End token, where it would not, was refused above.
        --_next;  // the element's first token
      }
      member.value = std::make_unique<Node>();
      if (!Value(*member.value, error)) return false;
      Token& after = _tokens[_next];
      SplitAfter(after, member, carried);
      if (after.kind == TokenKind::Punct && after.text == ",") {
        Take();
        comma = true;
        // A comment behind the comma, as in "1, // one", still belongs to the member before it.
        SplitAfter(_tokens[_next], member, carried);
      }
      node.members.push_back(std::move(member));
    }
  }

  std::vector<Token>& _tokens;
  size_t _next = 0;
};

// Characters as a reader counts them: UTF-8 continuation bytes add nothing.
int Width(std::string_view text) {
  // So "é", two bytes in UTF-8, is 1 wide.
  int width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

// Looks at all depths. Printer must know before it picks one line, where a line comment would
// swallow the rest.
bool HasComments(const Node& node) {
  if (!node.closing.empty()) return true;
  for (const Member& m : node.members)
    if (!m.comments.empty() || !m.trailing.empty() || HasComments(*m.value)) return true;
  return false;
}

bool IsContainer(const Node& node) { return node.kind != Node::Kind::Scalar; }

// An empty array does not count, and neither does one with a single member that is not a number.
bool IsNumberList(const Node& node) {
  if (node.kind != Node::Kind::Array || node.members.empty()) return false;
  for (const Member& m : node.members)
    if (!m.value->number) return false;
  return true;
}

// Scalars, empty containers and lists of those or of lists: what may sit on a line of its
// parent (an object inside never does).
bool IsLeaf(const Node& node) {
  // [[1, 2], []] is a leaf; [{ "a": 1 }] is not, because of the object with a member inside it.
  if (!IsContainer(node) || node.members.empty()) return true;
  if (node.kind != Node::Kind::Array) return false;
  for (const Member& m : node.members)
    if (!IsLeaf(*m.value)) return false;
  return true;
}

// A container of leaves, without comments: on one line when it fits.
bool IsFlat(const Node& node) {
  // { "a": 1, "b": [2, 3] } is flat. { "a": { "b": 1 } } is not, so it opens over several lines
  // while its inner object may still fit on one.
  if (!IsContainer(node) || HasComments(node)) return false;
  for (const Member& m : node.members)
    if (!IsLeaf(*m.value)) return false;
  return true;
}

// Leaves comments out, so callers have to make sure there are none. Objects get blanks inside
// their braces, arrays none.
void WriteInline(const Node& node, std::string& out) {
  if (!IsContainer(node)) {
    out += node.text;
    return;
  }
  bool object = node.kind == Node::Kind::Object;
  if (node.members.empty()) {
    out += object ? "{}" : "[]";
    return;
  }
  out += object ? "{ " : "[";
  for (size_t i = 0; i < node.members.size(); ++i) {
    if (i) out += ", ";
    if (object) out += node.members[i].key + ": ";
    WriteInline(*node.members[i].value, out);
  }
  out += object ? " }" : "]";
}

class Printer {
 public:
  explicit Printer(std::string& out) : _out(out) {}

  // column: where the value starts on its line; suffix: what follows it there (a comma).
  void Write(const Node& node, int indent, int column, int suffix, bool root) {
    // An empty container that holds comments does not stop here; it has to open to make room for
    // them.
    if (!IsContainer(node) || (node.members.empty() && node.closing.empty())) {
      WriteInline(node, _out);
      return;
    }
    if (!root && !HasComments(node) && (IsNumberList(node) || IsFlat(node))) {
      std::string line;
      WriteInline(node, line);
      // Number lists stay on one line however long. Others must fit: starting at column 10, 20
      // wide and followed by a comma, a value needs a LineWidth of at least 31.
      if (IsNumberList(node) || column + Width(line) + suffix <= ContentFormat::LineWidth) {
        _out += line;
        return;
      }
    }
    bool object = node.kind == Node::Kind::Object;
    std::string inner(indent + 2, ' ');
    _out += object ? "{\n" : "[\n";
    for (size_t i = 0; i < node.members.size(); ++i) {
      const Member& m = node.members[i];
      // A block comment is written as it stands, so just its first line gets the new indent.
      for (const std::string& c : m.comments) _out += inner + c + "\n";
      _out += inner;
      int start = indent + 2;
      if (object) {
        _out += m.key + ": ";
        // The 2 is the colon and blank after the key.
        start += Width(m.key) + 2;
      }
      bool last = i + 1 == node.members.size();
      Write(*m.value, indent + 2, start, last ? 0 : 1, false);
      // The comma has to precede the trailing comment, since a line comment would hide it.
      if (!last) _out += ",";
      if (!m.trailing.empty()) _out += " " + m.trailing;
      _out += "\n";
    }
    for (const std::string& c : node.closing) _out += inner + c + "\n";
    // No line break follows; the caller adds the comma, comment and break.
    _out += std::string(indent, ' ') + (object ? "}" : "]");
  }

 private:
  std::string& _out;
};

}  // namespace

bool ContentFormat::Format(std::string_view text, std::string& out, std::string& error) {
  std::vector<Token> tokens;
  // An empty document passes this stage with its End token alone and is refused by Parser as
  // ending early.
  if (!Lexer(text).Run(tokens, error)) return false;
  Node root;
  std::vector<std::string> leading, trailing;
  if (!Parser(tokens).Run(root, leading, trailing, error)) return false;
  std::string result;
  for (const std::string& c : leading) result += c + "\n";
  // As the root, the outermost container is opened over several lines even if it would fit on one,
  // unless it is empty.
  Printer(result).Write(root, 0, 0, 0, true);
  result += "\n";
  for (const std::string& c : trailing) result += c + "\n";
  // Assigned at the very end, so a failure leaves the caller's text as it was.
  out = std::move(result);
  return true;
}

bool ContentFormat::IsContentFile(const fs::path& path) {
  std::string ext = path.extension().string();
  // The comparison is case-sensitive: "a.JSON" does not count.
  return ext == ".prefab" || ext == ".asset" || ext == ".scene" || ext == ".json";
}

std::vector<fs::path> ContentFormat::FilesUnder(const fs::path& path) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    // Iteration ends at the first error, and the files found until then are still returned.
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec) && IsContentFile(it->path())) files.push_back(it->path());
  } else if (IsContentFile(path)) {
    // A path that is not a directory is judged by its extension alone; whether it exists is left
    // to whoever opens it.
    files.push_back(path);
  }
  // Directory order is unspecified, so sorting makes the list the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
