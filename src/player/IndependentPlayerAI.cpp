/*
 * Names the follower behaviour as the member whose combat values the defender uses.
 */
#include "player/IndependentPlayerAI.h"

#include "platform/scene/GameObject.h"
#include "player/PlayerMoveLerping.h"

namespace player {

GangMember* IndependentPlayerAI::memberOnSameObject() const { return getComponent<PlayerMoveLerping>(); }

}  // namespace player
