#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What the bot has learnt in the night: what it carries (counted by the words the book uses),
// the safe codes read on notes, and which safes it has opened.
class BotMemory {
public:
    // The words the Book of Curses counts an item by.
    static const std::vector<std::string>& itemWords();

    // An item was taken: its name counts for every word it holds.
    void took(const std::string& itemName);
    int held(const std::string& word) const;
    // A page used from the book spends what it needs.
    void spentPage(int page);

    // True when the Gate's page has all it needs (eight paintings, a black and a big white
    // candle, the matches).
    bool gateReady() const;
    // True when page 6 (7) has its materials; the black candle the Gate needs is kept back.
    bool whisperReady() const;
    bool breakerReady() const;

    // A note "Blue Safe Code Note" reading "7-0-15".
    void readNote(const std::string& noteName, const std::string& text);
    std::optional<std::array<int, 3>> code(const std::string& colour) const;
    // The colour word a safe, note or screen is named by ("Blue"), or "".
    static std::string colourOf(const std::string& name);

    std::map<std::string, bool> safesOpened;
    std::map<int, bool> pagesUsed;
    int itemsTaken = 0;
    int healsTaken = 0;

    std::string summary() const;

private:
    std::map<std::string, int> held_;
    std::map<std::string, std::array<int, 3>> codes_;
};

} // namespace game
