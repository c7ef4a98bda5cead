/*
 * Keeps the bot's knowledge as counts and codes keyed by plain words. took() raises the counts,
 * spentPage() lowers them, and the ready checks compare them with what a page needs. readNote()
 * stores a safe's code only when the whole text parses, and code() hands it back by colour.
 */
#include "game/bot/BotMemory.h"

#include <charconv>

namespace game {

const std::vector<std::string>& BotMemory::itemWords() {
    static const std::vector<std::string> words = {
        "Portal Eyes Spell", "Ghost Poison", "Cross Shield Spell", "Watch Spell", "Health Poison",
        "Matches", "Black Candle", "Big White Candle", "Mini White Candle", "Box", "Jar", "Voodoo Doll",
        "Mirror", "Needle", "The Gate of Curses Painting"};
    return words;
}

// Matching is by substring, so extra text around a word does no harm. A name that holds no known
// word still raises itemsTaken but changes no count.
void BotMemory::took(const std::string& itemName) {
    ++itemsTaken;
    for (const std::string& w : itemWords())
        if (itemName.find(w) != std::string::npos) ++held_[w];
}

int BotMemory::held(const std::string& word) const {
    auto it = held_.find(word);
    return it == held_.end() ? 0 : it->second;
}

void BotMemory::spentPage(int page) {
    pagesUsed[page] = true;
    // Counts stop at zero: page 7 used with two mini candles leaves 0, not -1. Matches are
    // required by the ready checks but spent by no page.
    auto spend = [this](const char* word, int n) { held_[word] = std::max(0, held(word) - n); };
    switch (page) {
    case 1: spend("Portal Eyes Spell", 1); break;
    case 2: spend("Ghost Poison", 1); break;
    case 3: spend("Cross Shield Spell", 1); break;
    case 4: spend("Watch Spell", 1); break;
    case 5: spend("Health Poison", 1); break;
    case 6: spend("Jar", 1); spend("Voodoo Doll", 1); spend("Black Candle", 1); break;
    case 7: spend("Box", 1); spend("Mirror", 1); spend("Voodoo Doll", 1); spend("Mini White Candle", 3); break;
    case 8: spend("The Gate of Curses Painting", 8); spend("Black Candle", 1); spend("Big White Candle", 1); break;
    default: break;
    }
}

bool BotMemory::gateReady() const {
    return held("The Gate of Curses Painting") >= 8 && held("Black Candle") >= 1 && held("Big White Candle") >= 1 &&
           held("Matches") >= 1;
}

bool BotMemory::whisperReady() const {
    // The test is for the key, not its value, so a page 8 that was given up (stored as false) also
    // frees the candle. Until then page 6 needs two black candles, afterwards one.
    const int keep = pagesUsed.count(8) ? 0 : 1;
    return held("Voodoo Doll") >= 1 && held("Jar") >= 1 && held("Needle") >= 1 && held("Black Candle") >= 1 + keep &&
           held("Matches") >= 1;
}

bool BotMemory::breakerReady() const {
    return held("Voodoo Doll") >= 1 && held("Box") >= 1 && held("Mirror") >= 1 && held("Mini White Candle") >= 3 &&
           held("Matches") >= 1;
}

std::string BotMemory::colourOf(const std::string& name) {
    for (const char* c : {"Blue", "Green", "Black", "Red"})
        if (name.find(std::string(c) + " Safe") != std::string::npos) return c;
    return "";
}

void BotMemory::readNote(const std::string& noteName, const std::string& text) {
    const std::string colour = colourOf(noteName);
    if (colour.empty()) return;
    std::array<int, 3> code{};
    const char* p = text.data();
    const char* end = p + text.size();
    // "7-0-15" gives 7, 0 and 15 with nothing left over. "7-0-16" is out of range, and "7-0" or
    // trailing text also fails; each leaves a code stored earlier untouched.
    for (int i = 0; i < 3; ++i) {
        auto [q, ec] = std::from_chars(p, end, code[i]);
        if (ec != std::errc() || code[i] < 0 || code[i] > 15) return;
        p = q;
        if (i < 2) {
            if (p == end || *p != '-') return;
            ++p;
        }
    }
    if (p != end) return;
    codes_[colour] = code;
}

std::optional<std::array<int, 3>> BotMemory::code(const std::string& colour) const {
    auto it = codes_.find(colour);
    if (it == codes_.end()) return std::nullopt;
    return it->second;
}

std::string BotMemory::summary() const {
    std::string out;
    for (const auto& [word, n] : held_)
        if (n > 0) out += (out.empty() ? "" : ", ") + word + " " + std::to_string(n);
    return out.empty() ? "nothing" : out;
}

} // namespace game
