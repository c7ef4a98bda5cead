#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// What a field write needs besides the value: how to turn a reference text (an object path or
// "#id") into an object. The scene loader defers the assignment until the whole file is read;
// the console resolves against the active scene at once.
class FieldContext {
public:
    using Assign = std::function<void(GameObject*)>;
    using Resolver = std::function<void(const std::string& reference, Assign assign)>;

    FieldContext() = default;
    explicit FieldContext(Resolver resolver) : resolver_(std::move(resolver)) {}

    void resolve(const std::string& reference, Assign assign);

    // Resolves against the active scene immediately (set by the scene manager).
    static FieldContext& immediate();
    static void setImmediateResolver(Resolver resolver);

private:
    Resolver resolver_;
};

} // namespace engine
