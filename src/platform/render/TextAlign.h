/*
 * Names the horizontal and vertical choices for aligning text.
 */
#pragma once

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
