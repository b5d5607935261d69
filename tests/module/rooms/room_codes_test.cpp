#include "module/rooms/room_codes.h"

#include <gtest/gtest.h>

TEST(RoomCodes, TheLastRunOfDigitsCountsOn) {
    const std::pair<CString, CString> cases[] = {
        {L"1001", L"1002"}, {L"A09", L"A10"},  {L"A007", L"A8"}, {L"F1-12", L"F1-13"},
        {L"12号", L"13号"}, {L"ABC", L"1ABC"}, {L"", L"1"},      {L"20260101001", L"20260101002"}};
    for (const auto& [code, next] : cases)
        EXPECT_EQ(IncreaseCodeString(code).Utf8(), next.Utf8());
}

TEST(RoomCodes, RenumberingKeepsTheFormOfTheFirstCode) {
    const std::pair<CString, CString> cases[] = {{L"A01", L"A02"}, {L"A09", L"A10"},     {L"0001", L"0002"},
                                                 {L"00001", L"2"}, {L"101室", L"102室"}, {L"3号楼12", L"3号楼13"}};
    for (const auto& [code, next] : cases) {
        RoomCodeParts parts = ParseRoomCode(code);
        ++parts.number;
        EXPECT_EQ(parts.Text().Utf8(), next.Utf8());
    }
}
