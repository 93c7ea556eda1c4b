#pragma once

#include "platform/core/SceneObject.h"

#include <cstdint>
#include <optional>

// The answer of a search through the loaded scenes, kept until something it could depend on
// changes (SceneObject::searchVersion): for searches asked every frame.
template <class T>
class KeptSearch {
public:
    template <class Search>
    const T& Get(Search&& search) {
        if (searchedAt_ != SceneObject::searchVersion()) {
            answer_ = search();
            searchedAt_ = SceneObject::searchVersion();
        }
        return answer_;
    }

private:
    T answer_{};
    std::optional<uint64_t> searchedAt_;
};
