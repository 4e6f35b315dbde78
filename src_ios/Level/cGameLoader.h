#pragma once
#include "UI/Loading/iLoading.h"
#include "Level/sLevelInfo.h"

class cPreloader;

// The loading step that makes the level: it constructs the level from the description the
// loading screen runs with and appends the level's own load steps after itself.
class cGameLoader : public iLoading
{
public:
    cGameLoader(const sLevelInfo& info, cPreloader* preloader);

    ruk::Bool processLoad() override;
    void onLoadFinish() override;

private:
    sLevelInfo m_info;
    cPreloader* m_preloader;
};
