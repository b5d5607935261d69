// The reading of Chinese characters, for sorting names.
#pragma once

// The capital that the character's pinyin starts with; 0 for anything but a Chinese character.
wchar_t GetPinyinInitial(wchar_t character);
