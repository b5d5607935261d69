// The templates and controls of the common opening library's dialog and of the favourites panel.
#pragma once

inline constexpr int IDD_COMMON_OPENING_LIB = 40250;
inline constexpr int IDD_OPENING_COLLECT = 20002;

struct CommonLibraryControls {
    enum Id : int {
        kTree = 5141,
        kNewCategory = 40251,  // this and the next two are in the tree's menu
        kDeleteCategory = 40252,
        kRenameCategory = 40253,
        kMoveUp = 40254,
        kMoveDown = 40255,
        kDeleteRow = 40256,
        kClearRows = 40257,
        kPlanPreview = 40258,
        kSolidPreview = 40259,
        kFirstGrid = 40260,  // one for each kind, in their order
        kExport = 56400,
        kImport = 56401,
    };
};

struct FavouriteControls {
    enum Id : int { kRemove = 5189, kManage = 20003, kCategory = 20004, kAdd = 20005, kRecords = 20007 };
};
