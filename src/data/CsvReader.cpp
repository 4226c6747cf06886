// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "data/CsvReader.h"

namespace dravel::data {
namespace {

// Splits comma-separated text into rows in one forward pass. Run calls Row until the text is used
// up, and Row hands a cell that starts with a quote to Quoted; all of them advance the same
// position and line count. The first malformed quoted cell ends the parse, and the rows read so
// far are dropped.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
  public:
    explicit CsvParser(std::string_view text) : text_(text) {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            text_.remove_prefix(kByteOrderMark.size());
        }
    }

    std::optional<CsvRows> Run(std::string& error) {
        while (pos_ < text_.size()) {
            if (!Row(error)) return std::nullopt;
        }
        // Moves the rows out, so a parser is good for one run.
        return std::move(rows_);
    }

  private:
    bool AtLineEnd() const {
        // The end of the text counts as a line end, so a last line without a break is still a row.
        // A carriage return alone is ordinary cell text.
        return pos_ >= text_.size() || text_[pos_] == '\n' ||
               (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
    }

    void SkipLineEnd() {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
    }

    // Reads one line, which may span several text lines through quoted cells. For "a,b," it stores
    // "a" and "b", steps over the last comma, then finds the line end and adds an empty third
    // cell.
    bool Row(std::string& error) {
        std::vector<std::string> cells;
        for (;;) {
            std::string cell;
            // A quote opens a quoted cell only as its first character; in a"b it is kept as it
            // stands.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                if (!Quoted(cell, error)) return false;
            } else {
                while (!AtLineEnd() && text_[pos_] != ',') cell.push_back(text_[pos_++]);
            }
            cells.push_back(std::move(cell));
            if (AtLineEnd()) break;
            ++pos_;  // the comma
        }
        SkipLineEnd();
        // A line holding just "" also counts as blank, while a single comma makes two empty cells
        // and is kept.
        const bool blank = cells.size() == 1 && cells.front().empty();
        if (!blank) rows_.push_back(std::move(cells));
        return true;
    }

    bool Quoted(std::string& cell, std::string& error) {
        // Line breaks inside the cell move the count on, so the opening line is kept for the
        // message about a missing close.
        const int startLine = line_;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) {
                error = "line " + std::to_string(startLine) + ": a quoted cell never closes";
                return false;
            }
            const char c = text_[pos_++];
            if (c == '\n') ++line_;
            if (c != '"') {
                cell.push_back(c);
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                cell.push_back('"');
                ++pos_;
            } else {
                break;
            }
        }
        if (!AtLineEnd() && text_[pos_] != ',') {
            error = "line " + std::to_string(line_) + ": text after a closing quote";
            return false;
        }
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    CsvRows rows_;
};

}  // namespace

std::optional<CsvRows> CsvReader::Parse(std::string_view text, std::string& error) {
    return CsvParser(text).Run(error);
}

}  // namespace dravel::data
