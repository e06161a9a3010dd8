/*
 * Turns markup into runs of equally styled text in three passes: one cuts the string into text and
 * recognised tags, one marks the tags that pair up, and the last replays the tokens over a stack
 * of styles. Tokens are views into the caller's markup and live only during the call, while the
 * runs own copies of their text. A tag that finds no partner is put out as plain text, so no
 * markup is rejected.
 */
#include "platform/ui/rich_text.h"

#include <optional>

#include "platform/core/float_text.h"
#include "platform/core/palette.h"

namespace platform {
namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
    std::string_view text;  // the raw text, or the tag as written
    bool isTag = false;
    bool closing = false;
    bool matched = false;
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
};

// Parses the inside of <...>; false when it is not a tag we know.
bool parseTag(std::string_view inner, Token& token) {
    token.closing = !inner.empty() && inner.front() == '/';
    if (token.closing) inner.remove_prefix(1);
    if (inner == "b") {
        token.kind = TagKind::Bold;
        return true;
    }
    if (token.closing) {
        if (inner == "color")
            token.kind = TagKind::Color;
        else if (inner == "size")
            token.kind = TagKind::Size;
        else
            return false;
        return true;
    }
    if (inner.starts_with("color=")) {
        token.kind = TagKind::Color;
        // Copied because fromHex takes a C string, and a view need not end in a null. The palette
        // is asked first, so a palette name wins over a reading as hex.
        const std::string value(inner.substr(6));
        if (const std::optional<Color> named = Palette::instance().read(value)) {
            token.color = *named;
            return true;
        }
        return Color::fromHex(value.c_str(), token.color);
    }
    if (inner.starts_with("size=")) {
        token.kind = TagKind::Size;
        const std::string_view number = inner.substr(5);
        const std::optional<float> size = parseFloat(number);
        // A number that does not parse becomes 0 and fails the same test as a zero or negative
        // size, which leaves the tag as text.
        token.size = size.value_or(0);
        return token.size > 0;
    }
    return false;
}

Token textToken(std::string_view text) {
    Token t;
    t.text = text;
    return t;
}

std::vector<Token> tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] != '<') continue;
        const std::size_t close = markup.find('>', i);
        // With no '>' ahead no later tag can be complete either, so the rest becomes text.
        if (close == std::string_view::npos) break;
        Token tag;
        tag.isTag = true;
        tag.text = markup.substr(i, close - i + 1);
        // A rejected tag moves on by one character only, so a '<' inside it can still open a real
        // one: in "a < <b>x</b>" the first '<' reaches to the end of <b> and fails, then <b> is
        // read by itself.
        if (!parseTag(markup.substr(i + 1, close - i - 1), tag)) continue;
        if (i > textStart) tokens.push_back(textToken(markup.substr(textStart, i - textStart)));
        tokens.push_back(tag);
        textStart = close + 1;
        i = close;
    }
    if (textStart < markup.size()) tokens.push_back(textToken(markup.substr(textStart)));
    return tokens;
}

// Pairs each closing tag with the innermost open tag; a closing tag that does not close the
// innermost open one stays unmatched, and so does every tag left open.
void matchTags(std::vector<Token>& tokens) {
    // Points into the token list, which must not grow while this loop runs. In "<b><size=20>x</b>"
    // the closing tag meets the size tag first, so all three tags stay unmatched.
    std::vector<Token*> open;
    for (Token& t : tokens) {
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(&t);
        } else if (!open.empty() && open.back()->kind == t.kind) {
            open.back()->matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view markup) {
    std::vector<Token> tokens = tokenize(markup);
    matchTags(tokens);

    std::vector<TextRun> runs;
    // The bottom entry is the label's own style. Only matched tags push and pop, in pairs, so it
    // is never popped.
    std::vector<TextRun> styles{TextRun{}};
    auto append = [&](std::string_view text) {
        const TextRun& style = styles.back();
        // Neighbours of equal style are joined, so "a<b></b>b" gives the single run "ab", and an
        // unmatched tag merges with the text around it.
        if (!runs.empty() && runs.back().bold == style.bold && runs.back().color == style.color &&
            runs.back().size == style.size) {
            runs.back().text += text;
            return;
        }
        TextRun run = style;
        run.text = std::string(text);
        runs.push_back(std::move(run));
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            append(t.text);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            TextRun style = styles.back();
            if (t.kind == TagKind::Bold) style.bold = true;
            if (t.kind == TagKind::Color) style.color = t.color;
            if (t.kind == TagKind::Size) style.size = t.size;
            styles.push_back(style);
        }
    }
    return runs;
}

}  // namespace platform
