#pragma once

namespace zelvane {
class Engine;
}

namespace zelvane::state {

// Makes the engine read the reduced-motion switch (SE:REDUCEDMOTION, 1 is on) every frame, so
// that every screen of both modes stills its decorative motion from the frame after a change.
void follow_motion_setting(Engine& engine);

} // namespace zelvane::state
