// The ramp dialogs: beside the drawing while TAscent places ramps, and modal as a ramp's editor. The ramp itself says
// whether the values make one.
#pragma once

#include "module/app/preview_dlg.h"

inline constexpr int IDD_ASCENT_CREATE = 5120;
inline constexpr int IDD_ASCENT = 5017;

// In millimetres whatever the drawing's unit; the dialogs show them in the drawing's unit.
struct AscentValues {
    CString length = L"2100";
    CString height = L"450";
    CString width = L"3000";
    CString ident = L"300";
    CString elevation = L"0";
    int slant = 1;
    int leftFlush = 0;
    int rightFlush = 0;
};

namespace ascent_controls {
enum : int {
    kLength = 5040,
    kHeight = 5041,
    kWidth = 5042,
    kIdent = 5043,
    kIdentLabel = 5048,
    kElevation = 5039,
    kSlant = 5035,
    kLeftFlush = 5044,
    kRightFlush = 5045,
};
}  // namespace ascent_controls

// What both dialogs share: the fields, the exchange and a ramp that shows them.
class CAscentDlgBase : public CObjPreviewDlg {
public:
    CAscentDlgBase(int templateId, AscentValues& values, CWnd* parent);

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    ViewKind PreviewKind() const override { return ViewKind::Model3D; }

    AscentValues& values_;
};

// Set when a change in the create dialog cancels the ramp being dragged, so that TAscent starts a new one.
inline bool g_bAscentRestart = false;

class CAscentCreateDlg : public CAscentDlgBase {
public:
    explicit CAscentCreateDlg(CWnd* parent = nullptr);
    ~CAscentCreateDlg() override;

    // Checks one change against the ramp: refused, with its message, the field's previous value comes back.
    bool OnValueChanged(int id);

protected:
    void OnInitDialog() override;
    void OnClose() override;
    void OnEscape() override { OnClose(); }

private:
    AscentValues shown_;
};

inline CAscentCreateDlg* g_pAscentCreateDlg = nullptr;

class CAscentDlg : public CAscentDlgBase {
public:
    explicit CAscentDlg(CWnd* parent = nullptr);

    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    std::unique_ptr<AcDbEntity> CreateEntity() override;

protected:
    void OnInitDialog() override;
    // Refuses a value that leaves no ramp, with its field's message, and puts the ramp's own value back.
    void OnOK() override;

private:
    bool MakesRamp(const AscentValues& values);

    bool editing_ = false;
    AscentValues edited_;  // the ramp's values when the dialog opened
    std::unique_ptr<AcDbEntity> kept_;
};
