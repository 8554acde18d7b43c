#pragma once
// A loose piece of a screwed block: it hangs on the block by its hinge joints and drops once
// none is left. The block plays the piece's own feedback player the first time it drops.

#include "platform/Runtime.h"

namespace Vantorel {

class CollectiblePiece : public rt::Component {
public:
    bool isDrop = false;  // run-time: the drop feedback has played

    static void Reflect(rt::Fields<CollectiblePiece>&) {}
};

}  // namespace Vantorel
