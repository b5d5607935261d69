// A camera placed in the model: an eye, a target, a lens and clip planes. Linked to a viewport, it gives that
// viewport its view.
#pragma once

#include "package/entities/entity_base.h"

struct View;

class TDbCamera : public AcDbClass<TDbCamera, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CAMERA";

    AcGePoint3d GetCamera() const { return eye_; }
    void SetCamera(const AcGePoint3d& eye);
    AcGePoint3d GetTarget() const { return target_; }
    void SetTarget(const AcGePoint3d& target);
    // Millimetres of a camera of 35 mm film.
    double GetLens() const { return lens_; }
    void SetLens(double lens);

    // The height of the camera (kOfCamera) or of the target (kOfTarget).
    enum Which : int { kOfTarget = 0, kOfCamera = 1 };
    double GetElevation(int which) const;
    void SetElevation(double z, int which);

    // The line of sight in the world's XY plane, anticlockwise from the X axis, and its slope up (negative looks
    // down), both in radians. Changing either keeps the eye and the distance to the target, and swings the target.
    double GetLongitude() const;
    void SetLongitude(double azimuth);
    double GetLatitude() const;
    void SetLatitude(double pitch);

    // Linked: a change given through the camera's editors also changes its viewport's view.
    bool IsActive() const { return linked_; }
    void SetActive(bool linked);
    bool IsPerspective() const { return perspective_; }
    void SetPerspective(bool perspective);

    // Clip distances count from the target towards the eye, as a view's do: a negative one lies beyond the target.
    bool IsFrontClipOn() const { return frontClip_; }
    void SetFrontClipOn(bool on);
    bool IsFrontClipAtEye() const { return frontClipAtEye_; }
    void SetFrontClipAtEye(bool atEye);
    double GetFrontClipDist() const { return frontClipDistance_; }
    void SetFrontClipDist(double distance);
    // Puts the front plane through a point, at a distance, on.
    void SetFrontClipPoint(const AcGePoint3d& point);
    bool IsBackClipOn() const { return backClip_; }
    void SetBackClipOn(bool on);
    double GetBackClipDist() const { return backClipDistance_; }
    void SetBackClipDist(double distance);
    void SetBackClipPoint(const AcGePoint3d& point);

    // The CVPORT number of the viewport that shows the camera's view.
    int GetAssociateViewport() const { return viewport_; }
    void SetAssociateViewport(int number);
    // Placed in front of a stretch, looking at its middle.
    bool IsLocator() const { return locator_; }
    void SetLocator(bool locator);

    // Gives the camera the symbol that it is drawn with, from SYS/CameraSymbol.txt. False when that cannot be read.
    bool SetDefaultBlock();
    // The view from the camera, made from `base`, which gives the visual style and a parallel view's size.
    View ViewFrom(const View& base) const;
    // Gives the associated viewport of the current drawing the camera's view, also during a walk (`walking` 1): a
    // tiled one on the model tab, a floating one on a layout. False when the tab shows no viewport of that number, or
    // eye and target coincide.
    bool TakePhoto(int walking);
    // The distance along the line of sight from the target towards the eye.
    double DistanceFromTarget(const AcGePoint3d& point) const;

    CString GetDefaultLayer() const override;
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

private:
    void Aim(double azimuth, double pitch);

    AcGePoint3d eye_;
    AcGePoint3d target_;
    double lens_ = 35;
    bool linked_ = true;
    bool perspective_ = true;
    bool frontClip_ = false;
    bool frontClipAtEye_ = true;
    double frontClipDistance_ = 0;
    bool backClip_ = false;
    double backClipDistance_ = 0;
    int viewport_ = 0;
    bool locator_ = false;
    bool hasSymbol_ = false;
};

// The object as a camera, or null.
TDbCamera* CastToCamera(AcDbObject* object);
