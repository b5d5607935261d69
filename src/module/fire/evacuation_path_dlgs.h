// The small dialogs beside the drawing while evacuation paths are drawn: in rooms (with automatic or manual measuring)
// and along walkways. Each change of a value is typed into the waiting prompt as "` ", so that the path being drawn
// takes it at once; the mode buttons type "T ", and the close box a blank, which ends the pending input.
#pragma once

#include <optional>

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_ROOM_EVACUATION_PATH = 40271;
inline constexpr int IDD_WALKWAY_EVACUATION_PATH = 40272;

// What a path takes from the dialog; the width in millimetres, the limit in metres (0 for none).
struct EvacuationPathValues {
    bool markPath = true;
    bool showDistance = true;
    int lineWidth = 200;
    double codeLimit = 0;
};

class CEvacuationPathDlg : public CModelessDialog {
public:
    enum Control {
        kMarkPath = 40275,
        kMarkPathLabel = 40277,
        kShowDistance = 40276,
        kShowDistanceLabel = 40290,
        kLineWidthLabel = 40278,
        kLineWidth = 40289,
        kLimitLabel = 40279,
        kLimit = 40283,
        kLimitUnit = 40281,
        kPickLimit = 40285,
        kAutomatic = 40287,
        kManual = 40288,
    };

    // Reads the record over the defaults; the destructor writes it back.
    ~CEvacuationPathDlg() override;

    EvacuationPathValues Values() const;
    // Set once the close box was pressed; the command then ends.
    bool IsClosed() const { return closed_; }

    // An empty text, or digits with at most one point, not starting with 0: "12", "12.5" and ".5", not "0.5".
    static bool IsPositiveNumberText(const CString& text);

protected:
    // `record` names the remembered values; `limit` is the module-wide limit text that outlives the dialog.
    CEvacuationPathDlg(int templateId, const CString& record, CString& limit, CWnd* parent);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

    // The limit picked from the code's table, in metres; kNothingPicked when nothing was picked.
    virtual std::optional<double> PickLimit() = 0;
    virtual void UpdateEnabling();
    static void SendChange();

    int markPath_ = 1;
    int showDistance_ = 1;
    CString lineWidth_ = L"200";

private:
    void OnLineWidthTyped();
    void OnLimitLeft();
    void OnPickLimit();

    CString record_;
    CString& limit_;
    CString shownLimit_;
    bool closed_ = false;
};

// The room dialog: 自动计算 finds the farthest walk in each picked room, 手动测量 lets the user pick the points.
class CBuildingEvacuationPathDlg : public CEvacuationPathDlg {
public:
    explicit CBuildingEvacuationPathDlg(CWnd* parent = nullptr);
    // The limit typed or picked, in metres; 0 when it is empty.
    static double GetEvacuationDistance();

protected:
    void OnInitDialog() override;
    std::optional<double> PickLimit() override;
    void UpdateEnabling() override;

private:
    void SetMode(int mode);
};

class CWalkwayEvacuationPathDlg : public CEvacuationPathDlg {
public:
    explicit CWalkwayEvacuationPathDlg(CWnd* parent = nullptr);
    static double GetEvacuationDistance();

protected:
    std::optional<double> PickLimit() override;
};

enum EvacPathMode : int { kEvacPathAutomatic = 0, kEvacPathManual = 1 };
// The room dialog's mode; manual when the module loads.
inline int g_nEvacPathMode = kEvacPathManual;
// The limits in metres as typed, kept until the program ends.
inline CString g_strEvacPathDistance;
inline CString g_strWalkwayLimit;
