#pragma once

// What screen readers say for the Windows face's controls that show no text
// of their own, or whose text says nothing ("..."). Not shown on screen.
namespace accessible_names {

inline constexpr wchar_t kLineBox[] = L"Reminder"; // the bubble's text box
inline constexpr wchar_t kClose[] = L"Close";      // the bubble's chevron
inline constexpr wchar_t kPress[] = L"Press";      // the chevron's default action
inline constexpr wchar_t kBrowseInSound[] = L"Browse for the sound played when a line comes in";
inline constexpr wchar_t kBrowseOutSound[] = L"Browse for the sound played when a line goes out";

} // namespace accessible_names
