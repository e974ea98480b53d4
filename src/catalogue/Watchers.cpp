/*
 * Turns change notices from both Start Menu folders and from the packaged-families key into one
 * delayed rebuild. Every notice starts the shared window timer, and its tick stops the timer and
 * calls the rebuild callback. Notices and ticks arrive through the owner window's Deliver and
 * OnTimer.
 */
#include "catalogue/Watchers.h"

#include "platform/Guarded.h"

void TFolderWatchers::Start(HWND window, const std::string& commonStartMenu, const std::string& userStartMenu) {
    UpdateFolderTimer.Attach(window);
    // Both folder watchers feed the same handler, so a change in either starts the one shared
    // timer.
    FN2 = std::make_unique<TfisFileNotification>(window, 2);
    FN2->OnDirectoryChanged = [this] { FN1DirectoryChanged(); };
    FN2->Directory = userStartMenu;
    FN2->Start();
    FN1 = std::make_unique<TfisFileNotification>(window, 1);
    FN1->OnDirectoryChanged = [this] { FN1DirectoryChanged(); };
    FN1->Directory = commonStartMenu;
    FN1->Start();
    packages_ = std::make_unique<TKeyWatch>(window, 3);
    packages_->Start(kPackageFamiliesKey);
}

void TFolderWatchers::Stop() {
    // The watchers are destroyed before the timer is stopped, so none of them can start it again
    // afterwards.
    packages_.reset();
    FN1.reset();
    FN2.reset();
    UpdateFolderTimer.Stop();
}

void TFolderWatchers::Deliver(WPARAM id) {
    TfisFileNotification* n = id == 1 ? FN1.get() : id == 2 ? FN2.get() : nullptr;
    if (n) n->Deliver();
    if (id == 3 && packages_) FN1DirectoryChanged();
}

void TFolderWatchers::OnTimer(UINT_PTR id) {
    if (id == UpdateFolderTimer.Id()) UpdateFolderTimerTimer();
}

void TFolderWatchers::FN1DirectoryChanged() {
    // A running timer keeps its course: a burst of changes gives one rebuild.
    Guarded("FN1DirectoryChanged", [&] { UpdateFolderTimer.Start(); });
}

void TFolderWatchers::UpdateFolderTimerTimer() {
    Guarded("UpdateFolderTimerTimer", [&] {
        // The timer is stopped before the rebuild, so a change noticed afterwards starts a fresh
        // delay.
        UpdateFolderTimer.Stop();
        rebuild_();
    });
}
