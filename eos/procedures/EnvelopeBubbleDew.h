// The automatic bubble or dew point, read off the fluid's phase envelope.
#pragma once

#include <optional>
#include <vector>

#include "eos/procedures/BubbleDewPoint.h"
#include "eos/procedures/PhaseEnvelope.h"

namespace EOS {

enum class EnvelopeVerdict {
    State,                // a state of the mode at the value
    BeyondCriticalPoint,  // only the other kind's states lie there, or none of a pure fluid
    AboveEnvelope,        // above the cricondentherm (T given) or cricondenbar (P given): one phase
    NoState,              // the curve does not cross the value inside its bounds
};
struct EnvelopeBubbleDewResult {
    EnvelopeVerdict Verdict = EnvelopeVerdict::NoState;
    std::optional<EnvelopePoint> State;
    // The further states of the mode on the line; of BeyondCriticalPoint, the other kind's.
    std::vector<EnvelopePoint> Others;
    double Extreme = 0;  // of AboveEnvelope: the cricondentherm's T (K) or cricondenbar's P (MPa)
};

// The state of the mode (a bubble point: the bulk the denser phase) where the
// envelope crosses the given temperature or pressure `value`: of several, the one
// inside the model's range, sound by the verdict, of the fluid rather than a salt
// melt, whose bulk is stable (or the least undercut by another state's incipient
// phase), nearest `start` (the first approach's found P or T). A pure fluid's, whose
// envelope holds no curve, is its saturation state.
EnvelopeBubbleDewResult EnvelopeBubbleDew(const PhaseEnvelope& envelope, Homogenisation mode, GivenCondition given,
                                          double value, double start, const TwoPhaseOptions& options = {});
// The same for the input of a run: its mode, its given value and, as the start, its
// first approach's other condition.
EnvelopeBubbleDewResult EnvelopeBubbleDew(const PhaseEnvelope& envelope, const BubbleDewInput& input);

// A reading as the iteration's record: the verdict as its exit, a state with its
// fugacity coefficients, its solves' iterations and its judgement.
BubbleDewResult BubbleDewRecord(const EnvelopeBubbleDewResult& reading, const BubbleDewInput& input,
                                const TwoPhaseOptions& options = {});

// The automatic bubble or dew point of the input's bulk, its envelope traced for the call.
BubbleDewResult AutomaticBubbleDew(const BubbleDewInput& input);

}  // namespace EOS
