/*
 * Turns the bot's intentions into console lines. The public calls build a line from fixed-format
 * numbers or a quoted path and pass it to run(), which counts it and keeps the reason when it is
 * refused. move() also remembers the last accepted stick position, so near repeats are skipped
 * until release() forgets it.
 */
#include "game/bot/BotInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/bot/BotSenses.h"

namespace game {
namespace {

// Fixed decimals: the same line, so the same input, on every run of a seed.
std::string number(float v) {
    if (!std::isfinite(v)) v = 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    return text;
}

std::string quoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        // Escaped so that a quote or backslash inside an object path does not end or alter the
        // quoted argument.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

bool BotInput::run(const std::string& line, bool* answer) {
    ++linesRun_;
    const auto reply = console_.run(line);
    if (!reply || !reply->ok) {
        lastError_ = line + ": " + (reply ? reply->error : std::string("no answer"));
        return false;
    }
    // A reply that is not a boolean reads as false here, although the line itself was accepted and
    // run() still returns true.
    if (answer) *answer = reply->value.is_boolean() && reply->value.get<bool>();
    return true;
}

void BotInput::move(float x, float y) {
    x = std::clamp(std::isfinite(x) ? x : 0.0f, -1.0f, 1.0f);
    y = std::clamp(std::isfinite(y) ? y : 0.0f, -1.0f, 1.0f);
    // Small changes are not worth a new line: the joystick is held, not tapped.
    if (holding_ && std::abs(x - held_.x) < 0.02f && std::abs(y - held_.y) < 0.02f) return;
    // Remembered only when the line was accepted, so a refused move is sent again on the next
    // call.
    if (run("input move " + number(x) + " " + number(y))) {
        held_ = engine::Vec2(x, y);
        holding_ = true;
    }
}

void BotInput::look(float yaw, float pitch) { run("look " + number(yaw) + " " + number(pitch)); }

bool BotInput::tapAction() {
    bool shown = false;
    return run("tap action", &shown) && shown;
}

bool BotInput::press(const std::string& path) { return run("click " + quoted(path)); }

bool BotInput::pressNamed(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return false;
    for (engine::Button* b : scene->findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->gameObject().activeInHierarchy() && b->isInteractable())
            return press(b->gameObject().path());
    return false;
}

void BotInput::posture(bool crouch) {
    if (BotSenses::crouching() != crouch) pressNamed(crouch ? "Crouch Button" : "Stand Button");
}

void BotInput::release() {
    // Cleared first, or move() would skip the zero line when the stick was already held within
    // 0.02 of the centre.
    holding_ = false;
    move(0.0f, 0.0f);
}

} // namespace game
