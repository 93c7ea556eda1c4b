#pragma once

// The property a tween drives. A tween that starts on an object stops the object's other
// tweens of the same kind, except value tweens, which drive nothing of the object's own.
enum class TweenKind { Move, Rotate, Scale, Punch, Fade, Value };
