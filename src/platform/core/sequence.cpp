#include "platform/core/sequence.h"

#include <algorithm>

namespace tb {

SequenceScheduler::SequenceScheduler() {
    // Room for the common case up front, so that waiting never allocates in a frame.
    gameHeap_.reserve(256);
    realHeap_.reserve(64);
    nextFrame_.reserve(256);
    thisFrame_.reserve(256);
    endOfFrame_.reserve(64);
    scratch_.reserve(256);
    due_.reserve(256);
}

SequenceScheduler::~SequenceScheduler() { stopEverything(); }

SequenceHandle SequenceScheduler::start(Sequence sequence, Component* owner) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
        // Keep the wait lists able to hold every live sequence without growing mid-frame.
        if (gameHeap_.capacity() < slots_.size()) gameHeap_.reserve(slots_.size() * 2);
        if (nextFrame_.capacity() < slots_.size()) {
            nextFrame_.reserve(slots_.size() * 2);
            thisFrame_.reserve(slots_.size() * 2);
            scratch_.reserve(slots_.size() * 2);
            due_.reserve(slots_.size() * 2);
        }
    }
    Slot& s = slots_[slot];
    s.h = h;
    s.owner = owner;
    s.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    SequenceHandle handle{slot, s.generation};
    run(slot);
    return handle;
}

void SequenceScheduler::run(uint32_t slot) {
    slots_[slot].running = true;
    slots_[slot].h.resume();
    Slot& s = slots_[slot];  // the sequence may have started others and grown slots_
    s.running = false;
    if (s.h.done() || s.stopRequested) finish(slot);
}

void SequenceScheduler::finish(uint32_t slot) {
    Slot& s = slots_[slot];
    Sequence::Handle h = s.h;
    Component* owner = s.owner;
    std::exception_ptr error = h.promise().error;
    s.h = nullptr;
    s.owner = nullptr;
    ++s.generation;
    free_.push_back(slot);
    h.destroy();
    if (error && onError) onError(owner, error);
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (!current(handle.slot, handle.generation)) return;
    // A sequence on the stack (stopping itself, or stopped by one it started) cannot be freed
    // under its own feet: it is freed when it next suspends.
    if (slots_[handle.slot].running || slots_[handle.slot].stopRequested) {
        slots_[handle.slot].stopRequested = true;
        return;
    }
    finish(handle.slot);
}

void SequenceScheduler::stopAll(const Component* owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].h && slots_[i].owner == owner) stop({i, slots_[i].generation});
}

void SequenceScheduler::stopEverything() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].h) stop({i, slots_[i].generation});
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return current(handle.slot, handle.generation) && !slots_[handle.slot].stopRequested;
}

void SequenceScheduler::waitGame(uint32_t slot, double seconds) {
    gameHeap_.push_back({gameNow_ + seconds, order_++, slot, slots_[slot].generation});
    std::push_heap(gameHeap_.begin(), gameHeap_.end(), later);
}

void SequenceScheduler::waitReal(uint32_t slot, double seconds) {
    realHeap_.push_back({realNow_ + seconds, order_++, slot, slots_[slot].generation});
    std::push_heap(realHeap_.begin(), realHeap_.end(), later);
}

void SequenceScheduler::waitNextFrame(uint32_t slot) { nextFrame_.push_back({slot, slots_[slot].generation}); }

void SequenceScheduler::waitEndOfFrame(uint32_t slot) { endOfFrame_.push_back({slot, slots_[slot].generation}); }

void SequenceScheduler::popDue(std::vector<Timed>& heap, double now) {
    // A tiny tolerance so that 240 frames of 1/60 s count as 4 seconds despite rounding.
    while (!heap.empty() && heap.front().until <= now + 1e-9) {
        std::pop_heap(heap.begin(), heap.end(), later);
        due_.push_back({heap.back().slot, heap.back().generation});
        heap.pop_back();
    }
}

void SequenceScheduler::runPending(std::vector<Pending>& list, std::vector<Pending>& scratch) {
    // Whatever the resumed sequences queue now belongs to a later pass.
    scratch.clear();
    scratch.swap(list);
    resumeEach(scratch);
}

void SequenceScheduler::resumeEach(std::vector<Pending>& list) {
    // By index: a resumed sequence may start others, and start() may grow this very list.
    for (size_t i = 0; i < list.size(); ++i) {
        Pending p = list[i];
        if (isRunning({p.slot, p.generation})) run(p.slot);
    }
    list.clear();
}

void SequenceScheduler::beginFrame(double gameTime, double realTime) {
    setClock(gameTime, realTime);
    for (const Pending& p : nextFrame_) thisFrame_.push_back(p);
    nextFrame_.clear();
}

void SequenceScheduler::resumeDue(double gameTime, double realTime) {
    setClock(gameTime, realTime);
    due_.clear();
    popDue(gameHeap_, gameTime);
    popDue(realHeap_, realTime);
    for (const Pending& p : thisFrame_) due_.push_back(p);
    thisFrame_.clear();
    // due_ is our own list now; new waits go to the heaps and nextFrame_.
    resumeEach(due_);
}

void SequenceScheduler::resumeEndOfFrame() { runPending(endOfFrame_, scratch_); }

}  // namespace tb
