/*
 * Draws evacuation paths: in rooms by hand or by calculation, along walkways by hand. A command
 * opens its modeless dialog and runs passes until one ends it; a pass adds its finished paths to
 * model space, or none. The dialog reaches a waiting prompt through typed keywords, and a picked
 * point counts only while the dialog is open. Paths grow at the front: vertex 0 is the newest
 * point and the start is the last vertex.
 */
#include "module/fire/commands.h"

#include "host/editor/jig.h"
#include "host/editor/progress_meter.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/fire/evacuation_path_dlgs.h"
#include "module/fire/room_paths.h"
#include "package/entities/fire/evacuation_path.h"
#include "package/entities/openings/opening.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"

namespace {

// The backquote that a dialog types when a value changed; the room dialog's mode buttons type T.
enum Keyword : int { kChanged = 0, kUndo = 1 };
constexpr wchar_t kRoomKeywords[] = L"` T";
// A keyword's index is its place in the list: here U is 1 and T is 2, while in the room list
// without U, T is 1. Code that uses the shorter list must not compare with kUndo.
constexpr wchar_t kRoomPointKeywords[] = L"` U T";
constexpr wchar_t kWalkwayKeywords[] = L"`";
constexpr wchar_t kWalkwayPointKeywords[] = L"` U";

const CString kStartPrompt = L"\n请点取疏散路径起点<退出>:";
const CString kNextPrompt = L"\n下一点[回退(U)]<结束>:";
const CString kLabelPrompt = L"\n请点取文字标注位置:";

// Next lets the command start another pass, End closes it.
enum class Pass { Next, End };

// Shows the path as it grows: in the points step the pointer is the path's vertex 0, the exit end; in the label step
// it is the label.
class TEvacuationPathJig : public AcEdJig {
public:
    enum Mode { kNextPoint = 1, kLabelPosition = 2 };

    TEvacuationPathJig(TDbEvacuationPath& path, Mode mode, const CString& keywords, const CString& prompt)
        : path_(path), mode_(mode), keywords_(keywords), prompt_(prompt) {
        if (path_.GetPoly2D().Length() > 0) last_ = path_.GetPoly2D()[0];
    }

    // RTNORM, RTNONE, RTCAN, or RTKWORD with the keyword's index from 0.
    int Drag(int* keyword) {
        firstSample_ = true;
        setDispPrompt(prompt_);
        const DragStatus status = drag();
        // Keyword statuses run upward from kKW1, so the difference is the keyword's index: kKW1 +
        // 1 gives 1.
        if (status >= kKW1) {
            if (keyword) *keyword = status - kKW1;
            return RTKWORD;
        }
        if (status == kCancel) return RTCAN;
        if (status == kNull) return RTNONE;
        return status < kKW1 ? RTNORM : RTCAN;
    }

    DragStatus sampler() override {
        setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
        setKeywordList(keywords_);
        AcGePoint3d point;
        const DragStatus status = AcquirePathPoint(point);
        if (status != kNormal) return status;
        // A pointer within the snap distance of the last sample changes nothing. The first sample
        // must pass even so: last_ starts at vertex 0, and a pointer resting there would otherwise
        // not get its vertex inserted.
        if (point.Distance2d(last_) <= KyvGeLib::_DIST_SNAP && !firstSample_) return kNoChange;
        last_ = point;
        return kNormal;
    }

    bool update() override {
        if (mode_ == kLabelPosition) {
            path_.SetTextLocation(last_, true);
            return true;
        }
        TGGePoly2D points = path_.GetPoly2D();
        // The first update of a drag puts the pointer in front, later ones move it: a path [S]
        // becomes [P, S], then [Q, S]. The flag drops here and not in the sampler, which needs it
        // to choose the fixed end of the rubber band.
        if (std::exchange(firstSample_, false))
            points.Nodes().insert(points.Nodes().begin(), PolyNode{last_});
        else if (points.Length() > 0)
            points[0] = last_;
        path_.SetPoly2D(points);
        return true;
    }

    AcDbEntity* entity() const override { return &path_; }

private:
    DragStatus AcquirePathPoint(AcGePoint3d& point) {
        const TGGePoly2D points = path_.GetPoly2D();
        if (mode_ == kLabelPosition || points.Length() == 0) return acquirePoint(point);
        setSpecialCursorType(kRubberBand);
        // Before the first sample the fixed end is vertex 0; afterwards vertex 0 moves and the fixed end is vertex 1.
        const int fixed = firstSample_ || points.Length() < 2 ? 0 : 1;
        return acquirePoint(point, points[fixed]);
    }

    // Belongs to the caller and is changed in place, so after a drag it still holds the pointer's
    // vertex.
    TDbEvacuationPath& path_;
    Mode mode_;
    CString keywords_;
    CString prompt_;
    AcGePoint3d last_;
    bool firstSample_ = true;
};

// What one command needs of its dialog.
struct PathCommand {
    CEvacuationPathDlg& dialog;
    bool room;
    // Called anew whenever a path takes its values, so a limit changed between two prompts reaches
    // the path in progress.
    double (*codeLimit)();

    void TakeValues(TDbEvacuationPath& path) const {
        path.SetCodeLimit(codeLimit());
        path.SetLineWidth(dialog.Values().lineWidth * DocGetUnitFactor());
    }

    std::unique_ptr<TDbEvacuationPath> NewPath() const {
        auto path = std::make_unique<TDbEvacuationPath>();
        path->SetLayoutRotation(UcsAngleToWcs(0));
        path->SetTextStyle(InitTextStyle(kTextStyleEvacuationPath));
        path->SetTextHeight(GetTextHeightByTs(kTextStyleEvacuationPath));
        TakeValues(*path);
        return path;
    }

    // Pass::Next after a keyword of the room dialog, with no point.
    std::optional<AcGePoint3d> AskStart(Pass& end) const {
        // A changed value needs no action here, since no path exists yet and NewPath reads the
        // values later; the walkway prompt just repeats. In a room either keyword ends the pass,
        // so that the command loop looks at the mode again.
        for (;;) {
            KyvExport::InitGetBegin(0, room ? kRoomKeywords : kWalkwayKeywords);
            AcGePoint3d point;
            const int status = acedGetPoint(nullptr, kStartPrompt, point);
            if (status == RTNORM && !dialog.IsClosed()) return UcsToWcs(point);
            if (status == RTKWORD && room) {
                end = Pass::Next;
                return std::nullopt;
            }
            if (status == RTKWORD) continue;
            end = Pass::End;
            return std::nullopt;
        }
    }

    // `points` holds the accepted vertices, newest first, while the path also carries the
    // pointer's vertex during a drag. With start S and a click at A both are [A, S]; the next drag
    // makes the path [P, A, S], and after a keyword or Enter `points` must be written back to drop
    // P.
    Pass ManualPass() const {
        Pass end = Pass::End;
        const std::optional<AcGePoint3d> start = AskStart(end);
        if (!start) return end;
        std::unique_ptr<TDbEvacuationPath> path = NewPath();
        TGGePoly2D points;
        points.AppendNode(*start);
        path->SetPoly2D(points);

        CString prompt = kNextPrompt;
        for (;;) {
            TEvacuationPathJig jig(*path, TEvacuationPathJig::kNextPoint,
                                   room ? kRoomPointKeywords : kWalkwayPointKeywords, prompt);
            int keyword = -1;
            const int status = jig.Drag(&keyword);
            if (status == RTNORM && !dialog.IsClosed()) {
                points = path->GetPoly2D();
                prompt = kNextPrompt + L" ";
                continue;
            }
            if (status == RTKWORD && keyword == kChanged) {
                TakeValues(*path);
            } else if (status == RTKWORD && keyword == kUndo) {
                // Removes the last click; the start stays, as the next drag needs a fixed end.
                if (points.Length() > 1) points.Nodes().erase(points.Nodes().begin());
            } else if (status == RTKWORD) {
                return Pass::Next;  // the room dialog's mode changed: the half-drawn path is dropped
            } else if (status == RTNONE && !dialog.IsClosed() && points.Length() >= 2) {
                // Enter finishes a path of two or more vertices; with the start alone it falls to
                // the last branch and ends the command.
                break;
            } else {
                return Pass::End;
            }
            path->SetPoly2D(points);
        }
        path->SetPoly2D(points);
        return Finish(std::move(path));
    }

    // Takes ownership: the path reaches model space only at the end, and every earlier return
    // destroys it.
    Pass Finish(std::unique_ptr<TDbEvacuationPath> path) const {
        const EvacuationPathValues values = dialog.Values();
        if (values.markPath && values.showDistance) {
            path->SetShowText(true);
            path->SetTextPlaced(true);
            for (;;) {
                TEvacuationPathJig jig(*path, TEvacuationPathJig::kLabelPosition, room ? kRoomKeywords : L"",
                                       kLabelPrompt);
                int keyword = -1;
                const int status = jig.Drag(&keyword);
                if (status == RTNORM && !dialog.IsClosed()) break;
                if (status == RTKWORD && keyword == kChanged) {
                    TakeValues(*path);
                    continue;
                }
                // The other keyword at this prompt is T, a change of mode.
                if (status == RTKWORD) return Pass::Next;
                return Pass::End;
            }
        } else {
            path->SetShowText(false);
        }
        path->SetPathMarked(values.markPath);
        AddToMSpace(std::move(path));
        return Pass::Next;
    }

    Pass AutomaticPass() const {
        TPickEntSet picked;
        const int status = SelectEntities(L"\n请选择房间及疏散门<退出>:", picked, {}, kRoomKeywords);
        if (status == RTKWORD) return Pass::Next;
        if (status != RTNORM || dialog.IsClosed()) return Pass::End;

        AcDbObjectIdArray rooms;
        AcDbObjectIdArray doors;
        for (const AcDbObjectId id : picked.Ids()) {
            // The class must match exactly, so objects of derived classes are left out. Of the
            // rest, only spaces of the room type and openings that already have an evacuation type
            // are used.
            if (const TAcDbObjectPtr<TDbSpace> space(id); space && space->isA() == TDbSpace::desc()) {
                if (space->areaType == kAreaRoom) rooms.push_back(id);
            } else if (const TAcDbObjectPtr<TDbOpening> door(id); door && door->isA() == TDbOpening::desc()) {
                if (door->evacuationType != EvacuationType::None) doors.push_back(id);
            }
        }
        if (rooms.empty()) return Pass::Next;
        if (doors.empty()) {
            acutPrintf(L"\n未发现疏散门或安全出口，请设置");
            return Pass::Next;
        }

        const std::vector<RoomDoors> matched = MatchRoomsToDoors(doors, rooms);
        // Read once after the selection, so that all rooms of the pass get the same width, limit
        // and label setting.
        const EvacuationPathValues values = dialog.Values();
        const PathLook look{.lineWidth = values.lineWidth * DocGetUnitFactor(),
                            .codeLimit = codeLimit(),
                            .showDistance = values.showDistance};
        acedSetStatusBarProgressMeter(L"正在进行房间疏散路径计算", 0, static_cast<int>(matched.size()));
        for (int i = 0; i < std::ssize(matched); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            const RoomDoors& room = matched[i];
            // Exactly one door takes its own routine. A room that fails is reported and the
            // remaining rooms still run.
            const bool made = room.doors.size() == 1 ? CreateRoomPathOneDoor(room.room, room.doors[0], look)
                                                     : CreateRoomPathManyDoors(room.room, room.doors, look);
            if (!made)
                acutPrintf(matched.size() > 1 ? L"\n有些房间不支持自动计算,请选择手动模式!"
                                              : L"\n不支持自动计算,请选择手动模式!");
        }
        acedRestoreStatusBar();
        return Pass::Next;
    }
};

void RunPathCommand(CEvacuationPathDlg& dialog, bool room, double (*codeLimit)()) {
    if (!InitTextStyle(kTextStyleEvacuationPath)) return;
    if (!dialog.Create()) return;
    const PathCommand command{dialog, room, codeLimit};
    for (;;) {
        // Read before each pass, because a mode button changes it while a prompt waits. Walkways
        // stay manual whatever the room dialog last set.
        const bool automatic = room && g_nEvacPathMode == kEvacPathAutomatic;
        if ((automatic ? command.AutomaticPass() : command.ManualPass()) == Pass::End) break;
    }
    dialog.DestroyWindow();
}

}  // namespace

void TSpaceEvacuatePath() {
    CBuildingEvacuationPathDlg dialog;
    RunPathCommand(dialog, true, &CBuildingEvacuationPathDlg::GetEvacuationDistance);
}

void TWalkwayEvacuatePath() {
    CWalkwayEvacuationPathDlg dialog;
    RunPathCommand(dialog, false, &CWalkwayEvacuationPathDlg::GetEvacuationDistance);
}
