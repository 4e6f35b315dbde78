#pragma once
#include "UI/Comics/sComicsScene.h"
#include "UI/Loading/iLoading.h"
#include "Effects/cFadeEffect.h"
#include "core/cXmlManager.h"
#include "ui/views/core/cBack.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <list>
#include <vector>

namespace ruk
{
class cTextAnimButton;
}

// The comic strip player. It plays comic N of "Comics/Comics.xml": scenes of timed texts
// and pictures under a simple camera, between a fade from and to an opaque cover. It loads
// as one step of the level's loading screen, one element per call; a click hurries on to
// the next text or scene, Escape and the skip button close it, and its close hands the
// level back its start (cGame::onComicsFinished).
class cComics : public ruk::cBack, public iLoading, public ruk::cSingleton<cComics>
{
public:
    static const char* const LAYOUT;

    explicit cComics(ruk::Int comics_id);
    ~cComics() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;
    // One element per call: a scene head, one text, one picture or one camera key. True
    // once the last scene is loaded, and in every later call. Damaged data ends loading
    // with one error and no scenes.
    ruk::Bool processLoad() override;
    // Never called: the comic is never the loading screen's first step.
    void onLoadFinish() override;

    // Opens the comic (loading what is left first). A comic without scenes closes at once.
    void showComics();
    void nextScene();
    void startHiding();
    void finish();
    // True freezes the comic and its cover and leaves keys and presses to what is in front
    // (the exit question); false lets them go on, but leaves a closing comic disabled.
    void setPause(ruk::Bool flag);

    void onSkipButton(ruk::cView* sender);
    // A left press outside the skip button hurries the comic on; false leaves the press to
    // others.
    static ruk::Bool s_onMouseClick(ruk::cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id);

    ruk::Int getComicsId() const { return m_comicsId; }
    ruk::Bool isLoaded() const { return m_loadScene >= m_scenes.size(); }

    std::vector<sComicsScene> m_scenes;
    std::list<ruk::Float> m_showTimes;
    ruk::cTextAnimButton* m_skipButton;
    ruk::Vector2 m_skipBtnPressOffset;
    cFadeEffect* m_fade;
    sFadeParams m_fadeIn;
    sFadeParams m_fadeOut;
    sFadeParams m_sceneFade;
    ruk::Float m_fadeDeep;
    ruk::Float m_time;
    ruk::UInt m_currentScene;
    ruk::UInt m_nextScene;
    ruk::Int m_comicsId;
    ruk::Bool m_changeScene;
    ruk::Float m_timeSpeed;
    ruk::iXml* m_xml;
    ruk::UInt m_loadScene;
    ruk::iXml* m_comicsNode;
    ruk::iXml* m_sceneNode;
    ruk::UInt m_loadStep;
    ruk::Float m_maxTime;
    ruk::UInt m_textIndex;
    ruk::UInt m_pictureIndex;
    ruk::UInt m_cameraIndex;

private:
    enum eLoadStep
    {
        LOAD_HEAD = 0,
        LOAD_TEXTS = 1,
        LOAD_PICTURES = 2,
        LOAD_CAMERAS = 3
    };

    void loadSceneHead(sComicsScene& scene);
    // False when the scene has no such list: the next step follows in the same call.
    ruk::Bool loadText(sComicsScene& scene);
    ruk::Bool loadPicture(sComicsScene& scene);
    // True once the scene's last key (and its closing key) is in.
    ruk::Bool loadCamera(sComicsScene& scene);
    iComicsItem* createPicture(ruk::iXml* element);
    // The child "prefix" + (index + 1) of the list, or null after naming the damage.
    ruk::iXml* listItem(ruk::iXml* list, const char* list_name, const char* prefix, ruk::UInt index);
    // Loading ends here: one error naming the comic and what is damaged, and no scenes.
    void dropScenes();
    void cameraAt(const sComicsScene& scene, ruk::Vector2& position, ruk::Float& scale) const;
    void startDueItems(const sComicsScene& scene);
    void switchScene();
    ruk::Bool onMouseClick(const OIS::MouseEvent& evt, OIS::MouseButtonID id);
    void bindInput();
    void unbindInput();

    // Keeps the layout document alive while the scenes load from it.
    ruk::cXmlResourcePtr m_layout;
    // What damaged data lacks; empty while the data is sound.
    ruk::String m_fault;
    ruk::Bool m_finished;
    // The closing fade runs: a resume leaves the comic disabled.
    ruk::Bool m_closing;
};
