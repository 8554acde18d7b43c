// Contacts: after each step the touching pairs are read from Bullet's contact manifolds,
// sorted, and diffed against the previous step's, then delivered.

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/Object.h"

namespace rt {

namespace {

enum Phase { kEnter, kStay, kExit };

// Shapes touch from the moment they meet, whatever the pair. Bullet reports faces that meet
// as a hair below or above 0 depending on the pair's algorithm, so a trigger pair counts up to
// a tenth of a millimetre apart. A resting body sits a hair inside what it rests on; counting
// a small gap as touching keeps it from flickering in and out.
constexpr btScalar kTriggerTouch = btScalar(1e-4);
constexpr btScalar kSolidTouch = btScalar(0.01);

void add_pair(std::vector<ContactPair>& out, ColliderSlot* a, ColliderSlot* b, bool trigger) {
    if (a->id > b->id) std::swap(a, b);
    const std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
    out.push_back({key, trigger, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
}

}  // namespace

void PhysicsWorld::Impl::collect_contacts() {
    current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        const btScalar touch = trigger ? kTriggerTouch : kSolidTouch;
        ColliderSlot* last_a = nullptr;
        ColliderSlot* last_b = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (!(point.getDistance() <= touch)) continue;
            ColliderSlot* a = collider_at(o0, point.m_index0);
            ColliderSlot* b = collider_at(o1, point.m_index1);
            if (!a || !b || a == b || (a == last_a && b == last_b)) continue;
            last_a = a;
            last_b = b;
            add_pair(current, a, b, trigger);
        }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ContactPair& x, const ContactPair& y) { return x.same(y); }),
                  current.end());

    exits.clear();
    enters.clear();
    stays.clear();
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
            exits.push_back(previous[i++]);
        } else if (i == previous.size() || current[j] < previous[i]) {
            enters.push_back(current[j++]);
        } else {
            stays.push_back(current[j++]);
            ++i;
        }
    }
    previous.swap(current);
}

void PhysicsWorld::Impl::deliver_contacts() {
    auto present = [](Collider* c) { return c->slot_ && c->slot_->present(); };
    auto run = [&](const std::vector<ContactPair>& list, Phase phase) {
        for (const ContactPair& pair : list) {
            Collider* a = pair.a.get();
            Collider* b = pair.b.get();
            if (!a || !b) continue;  // a destroyed collider cannot be handed to the other side
            if (phase == kExit) {
                // The side that left the world gets nothing more; the other hears of it.
                const bool b_in = present(b);
                if (present(a)) deliver(*a, *b, pair.trigger, phase);
                if (b_in && (a = pair.a.get()) && (b = pair.b.get()))
                    deliver(*b, *a, pair.trigger, phase);
                continue;
            }
            // Switched off by an earlier callback of this step: no more contacts. A contact
            // that nobody heard begin must not be heard to end either.
            if (!present(a) || !present(b)) {
                if (phase == kEnter) forget_pair(pair);
                continue;
            }
            deliver(*a, *b, pair.trigger, phase);
            if ((a = pair.a.get()) && (b = pair.b.get())) deliver(*b, *a, pair.trigger, phase);
        }
    };
    run(exits, kExit);
    run(enters, kEnter);
    run(stays, kStay);
    exits.clear();
    enters.clear();
    stays.clear();
}

void PhysicsWorld::Impl::forget_pair(const ContactPair& pair) {
    auto it = std::lower_bound(previous.begin(), previous.end(), pair);
    if (it != previous.end() && it->same(pair)) previous.erase(it);
}

void PhysicsWorld::Impl::deliver(Collider& self, Collider& other, bool trigger, int phase) {
    receivers.clear();
    auto gather = [&](const Object& o) {
        for (const auto& c : o.components())
            if (c->is_live()) receivers.emplace_back(c.get());
    };
    gather(self.object());
    const BodySlot* body = self.slot_ ? self.slot_->body : nullptr;
    if (body && body->object != &self.object()) gather(*body->object);

    const Ref<Collider> keep_other(&other);
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !c->is_live()) continue;
        Collider* o = keep_other.get();
        if (!o) return;
        if (trigger) {
            if (phase == kEnter)
                c->on_trigger_enter(*o);
            else if (phase == kStay)
                c->on_trigger_stay(*o);
            else
                c->on_trigger_exit(*o);
        } else {
            if (phase == kEnter)
                c->on_collision_enter(*o);
            else if (phase == kStay)
                c->on_collision_stay(*o);
            else
                c->on_collision_exit(*o);
        }
    }
}

}  // namespace rt
