#pragma once

// Whether one query reports trigger colliders: as the global setting says, never, or always.
enum class TriggerQuery { UseGlobalSetting, SkipTriggers, HitTriggers };
