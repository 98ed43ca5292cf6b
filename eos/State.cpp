/*
 * Lets long searches call a replaceable hook as they run, and keeps one iteration count that
 * belongs to the outermost CountedIterations alive. Hook and count are function-local statics, so
 * they are ready at first use, even during static initialisation.
 */
#include <utility>

#include "eos/Base.h"

namespace EOS {

namespace {
std::function<void()>& yieldHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Yield() {
    if (auto& hook = yieldHook()) hook();
}

// Returns the previous hook, so a caller can put it back afterwards.
std::function<void()> SetYieldHook(std::function<void()> hook) { return std::exchange(yieldHook(), std::move(hook)); }

namespace {
std::optional<std::int64_t>& counted() {
    static std::optional<std::int64_t> count;
    return count;
}
}  // namespace

// A nested counter finds the count already set and stays passive: its Next adds nothing and its
// destructor leaves the count standing.
CountedIterations::CountedIterations() : outermost_(!counted()) {
    if (outermost_) counted() = 0;
}

CountedIterations::~CountedIterations() {
    if (outermost_) counted().reset();
}

void CountedIterations::Next() {
    if (outermost_) ++*counted();
}

std::optional<std::int64_t> IterationsCounted() { return counted(); }

}  // namespace EOS
