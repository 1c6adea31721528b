/*
 * Gives the input layer its key identifiers and pairs each one with a text name, by specialising
 * EnumNames for Key. It holds only compile-time data: the enum and the table are two separate
 * lists, so adding, renaming or removing a key means editing both.
 */
#pragma once
// Key codes of the keys the game and its scripts use. The Android back button arrives as
// Escape, as it does on every mobile platform we ship to.

#include <array>
#include <utility>

#include "engine/resources/enum_names.h"

namespace engine {

// Values are implicit and count up from None = 0, so A is 1, Z is 26, Escape is 37 and F12 is 61.
// Inserting a key in the middle renumbers all those after it. A value-initialised Key is None.
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Space, Return, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Sits beside Key because an explicit specialisation must be declared before anything instantiates
// EnumNames<Key>.
template <>
struct EnumNames<Key> {
  // The array's length and element type are deduced. std::pair decays each literal to const char*,
  // so names of different lengths still give one element type. A key left out here still compiles
  // but has no entry.
  static constexpr std::array values{
      std::pair{"None", Key::None},
      std::pair{"A", Key::A}, std::pair{"B", Key::B}, std::pair{"C", Key::C}, std::pair{"D", Key::D},
      std::pair{"E", Key::E}, std::pair{"F", Key::F}, std::pair{"G", Key::G}, std::pair{"H", Key::H},
      std::pair{"I", Key::I}, std::pair{"J", Key::J}, std::pair{"K", Key::K}, std::pair{"L", Key::L},
      std::pair{"M", Key::M}, std::pair{"N", Key::N}, std::pair{"O", Key::O}, std::pair{"P", Key::P},
      std::pair{"Q", Key::Q}, std::pair{"R", Key::R}, std::pair{"S", Key::S}, std::pair{"T", Key::T},
      std::pair{"U", Key::U}, std::pair{"V", Key::V}, std::pair{"W", Key::W}, std::pair{"X", Key::X},
      std::pair{"Y", Key::Y}, std::pair{"Z", Key::Z},
      std::pair{"Alpha0", Key::Alpha0}, std::pair{"Alpha1", Key::Alpha1}, std::pair{"Alpha2", Key::Alpha2},
      std::pair{"Alpha3", Key::Alpha3}, std::pair{"Alpha4", Key::Alpha4}, std::pair{"Alpha5", Key::Alpha5},
      std::pair{"Alpha6", Key::Alpha6}, std::pair{"Alpha7", Key::Alpha7}, std::pair{"Alpha8", Key::Alpha8},
      std::pair{"Alpha9", Key::Alpha9},
      std::pair{"Escape", Key::Escape}, std::pair{"Space", Key::Space}, std::pair{"Return", Key::Return},
      std::pair{"Backspace", Key::Backspace}, std::pair{"Tab", Key::Tab},
      std::pair{"LeftArrow", Key::LeftArrow}, std::pair{"RightArrow", Key::RightArrow},
      std::pair{"UpArrow", Key::UpArrow}, std::pair{"DownArrow", Key::DownArrow},
      std::pair{"LeftShift", Key::LeftShift}, std::pair{"RightShift", Key::RightShift},
      std::pair{"LeftControl", Key::LeftControl}, std::pair{"RightControl", Key::RightControl},
      std::pair{"F1", Key::F1}, std::pair{"F2", Key::F2}, std::pair{"F3", Key::F3}, std::pair{"F4", Key::F4},
      std::pair{"F5", Key::F5}, std::pair{"F6", Key::F6}, std::pair{"F7", Key::F7}, std::pair{"F8", Key::F8},
      std::pair{"F9", Key::F9}, std::pair{"F10", Key::F10}, std::pair{"F11", Key::F11},
      std::pair{"F12", Key::F12},
  };
};

}  // namespace engine
