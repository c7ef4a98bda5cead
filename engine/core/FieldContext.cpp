/*
 * Resolves a reference through the context's own resolver or, if it has none, through one shared
 * by the whole process; with neither set, resolve() throws FieldError. The shared one must
 * therefore be installed before immediate() is used.
 */
#include "engine/core/FieldContext.h"

#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
FieldContext::Resolver& immediateResolver() {
    static FieldContext::Resolver r;
    return r;
}
} // namespace

void FieldContext::resolve(const std::string& reference, Assign assign) {
    const Resolver& r = resolver_ ? resolver_ : immediateResolver();
    if (!r) throw FieldError("cannot resolve reference '" + reference + "': no scene");
    r(reference, std::move(assign));
}

FieldContext& FieldContext::immediate() {
    static FieldContext context;
    return context;
}

void FieldContext::setImmediateResolver(Resolver resolver) { immediateResolver() = std::move(resolver); }

} // namespace engine
