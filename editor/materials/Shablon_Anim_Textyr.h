// The animated-texture template dialog: frames added from BMP files, their
// timing, a preview with a rendering context of its own, and the template
// saved to and opened from a sat file.
#pragma once

#include "materials/AnimatedTemplates.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Wgl.h"

#include <cstdint>
#include <memory>
#include <string>

class CShablon_Anim_Textyr : public CDialog {
public:
    explicit CShablon_Anim_Textyr(CWnd* parent = nullptr);
    ~CShablon_Anim_Textyr() override;

    // Makes the preview control and its rendering context; a context that
    // cannot be made refuses the window.
    int OnCreate() override;
    BOOL SetupPixelFormat();
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnCommand(UINT id) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAddTexture();
    void OnDeleteTexture();
    void OnSaveTemplate();
    void OnOpenTemplate();
    // Takes the timing from the controls, makes period and cycle time agree
    // and shows them; false, with a box, when an edit holds no usable time.
    bool UpdateTiming();
    void OnUseFramePeriod();
    void OnUseCycleTime();
    void OnPingPong();
    void OnAnimate();
    void OnShowFrame();
    // One step of the animation on the timer: the next frame once the
    // current one has been shown for its period.
    void PlayAnimation();
    void UploadFrameTextures();
    void DrawLastFrame();
    // Frame `k` in the preview; a frame without a picture (or k = -1) shows
    // the preview cleared.
    void DrawFrame(int k);

    // The template being composed.
    AnimatedTextureTemplate m_Template;
    CListBox m_FrameList;
    CStatic m_Preview;
    std::unique_ptr<CClientDC> m_PreviewDC;
    HGLRC m_PreviewContext = nullptr;

    // The frame the preview shows (-1: none), and the play state: the step
    // of AnimationSequence shown (-1: none yet) and when it was shown; a
    // single pass after opening stops at the sequence's end.
    int m_ShownFrame = kNoTemplateFrame;
    int m_PlayStep = -1;
    std::uint64_t m_StepShownAt = 0;
    bool m_PlayOnce = false;

private:
    // Stops the animation for a command; true when it was playing.
    bool Pause();
    void Resume(bool wasPlaying);
    // The edits and boxes into m_Template; a time that is no number or out
    // of bounds is refused with a box and leaves m_Template as it was.
    std::string UnheldTimeProblem();
    bool TakeTimingFields();
    // Adds the chosen file as the last frame; a picture that does not load
    // adds nothing (the loader said why).
    void AddFrame(const std::string& path, const std::string& name);
    void RemoveFrame(int k);
    void UploadFrame(int k);
    void FillFrameList();
    void ReportMissingFrames();
    void ShowUseBoxes();
    void ShowFileCaption(const std::string& fileName);
    bool FrameHasPicture(int k) const;
    bool WriteTemplateFile(const std::string& path);
};
