#include "menus/register.h"

#include "menus/ad_hooks.h"
#include "menus/main_menu.h"
#include "menus/plates.h"
#include "menus/profile.h"
#include "menus/settings.h"

namespace game {

void registerMenus(tb::Registry& r) {
    r.add<profilsistem>()
        .field("name", &profilsistem::name)
        .field("company", &profilsistem::company)
        .field("ilkmenu", &profilsistem::ilkmenu)
        .field("endmenu", &profilsistem::endmenu)
        .op("SaveUsername", &profilsistem::SaveUsername)
        .op("logobir", &profilsistem::logobir)
        .op("logoiki", &profilsistem::logoiki)
        .op("logouc", &profilsistem::logouc)
        .op("profilsave", &profilsistem::profilsave)
        .op("exitss", &profilsistem::exitss);
    r.add<profilcek>()
        .field("sirket", &profilcek::sirket)
        .field("sahip", &profilcek::sahip)
        .field("para", &profilcek::para)
        .field("bir", &profilcek::bir)
        .field("iki", &profilcek::iki)
        .field("uc", &profilcek::uc);
    r.add<sirketcek>().field("plaka", &sirketcek::plaka).field("isim", &sirketcek::isim).field("veri", &sirketcek::veri);
    r.add<sirketsistem>().field("sirketalmenu", &sirketsistem::sirketalmenu);
    r.add<plakasistem>()
        .field("yazi", &plakasistem::yazi)
        .field("tag", &plakasistem::tag)
        .op("SaveUsername", &plakasistem::SaveUsername);
    r.add<plakacek>().field("plaka", &plakacek::plaka);
    r.add<garajad>()
        .field("yazi", &garajad::yazi)
        .field("tag", &garajad::tag)
        .field("plaka", &garajad::plaka)
        .field("asd", &garajad::asd)
        .op("SaveUsername", &garajad::SaveUsername);
    r.add<ayar>()
        .field("sesdeger", &ayar::sesdeger)
        .field("muzik", &ayar::muzik)
        .field("muzik2", &ayar::muzik2)
        .field("musicvolume", &ayar::musicvolume)
        .op("setvolume", &ayar::setvolume)
        .op("yuksek", &ayar::yuksek)
        .op("med", &ayar::med)
        .op("low", &ayar::low)
        .op("delete", &ayar::erase);
    r.add<kontrol>()
        .field("kayitmenusu", &kontrol::kayitmenusu)
        .field("bir", &kontrol::bir)
        .field("iki", &kontrol::iki)
        .field("uc", &kontrol::uc)
        .op("kayit", &kontrol::kayit)
        .op("skydegis", &kontrol::skydegis)
        .op("skydegis2", &kontrol::skydegis2)
        .op("skydegis3", &kontrol::skydegis3)
        .op("yuksek", &kontrol::yuksek)
        .op("orta", &kontrol::orta)
        .op("lows", &kontrol::lows);
    r.add<Settings>()
        .field("AmbientSound", &Settings::AmbientSound)
        .field("Shaft", &Settings::Shaft)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("resolutionDrop", &Settings::resolutionDrop)
        .field("qualityDrop", &Settings::qualityDrop)
        .op("Set_AmbientSound", &Settings::Set_AmbientSound)
        .op("Set_Shaft", &Settings::Set_Shaft)
        .op("Set_AmplifyColor", &Settings::Set_AmplifyColor)
        .op("SetQualityLevel", &Settings::SetQualityLevel)
        .op("SetResolution", &Settings::SetResolution)
        .op("UpdateSettings", &Settings::UpdateSettings);
    r.add<SettingsLoader>()
        .field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .field("mainCamera", &SettingsLoader::mainCamera);
    r.add<giris>().op("exitt", &giris::exitt).op("AC", &giris::AC).op("more", &giris::more).op("rate", &giris::rate);
    r.add<ReklamInterstitial>();
    r.add<removebanner>();
    r.add<ratesistem>().field("ratepanel", &ratesistem::ratepanel).op("ratekaydet", &ratesistem::ratekaydet);
}

}  // namespace game
