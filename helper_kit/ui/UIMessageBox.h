#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/MessageBoxResponse.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {

class UIMessageBox;

/// Called on every click of a message box: the response, the box and the opener's user data.
using OnMessageBoxCallback =
    std::function<void(MessageBoxResponse response, UIMessageBox& messageBox, const std::any& userData)>;

/// The modal message window: a title, a message and up to four buttons (OK, Cancel, Yes, No)
/// chosen by a bit mask. Opened and closed only through the UI manager (OpenMessageBox,
/// CloseMessageBox), which announces it; it plays no window sounds of its own. A click (or the
/// device back key, answering BackButtonResponse) reports the response to the opener's callback
/// and queues a UIMessageBoxClickedEvent; the box does not close itself, the opener closes it from
/// its callback. Once it is closing or removed the back key no longer answers. Main thread only.
class UIMessageBox : public UIWindow {
  PF_COMPONENT(UIMessageBox, UIWindow)

 public:
  /// The title and the message, read from and written to their text components.
  std::string GetTitle() const;
  void SetTitle(const std::string& title);
  std::string GetMessage() const;
  void SetMessage(const std::string& message);
  /// The response mask: button i shows exactly when bit i is set.
  int GetResponseMask() const { return m_buttonTypeMask; }
  void SetResponseMask(int mask) { SetButtonTypeMask(mask); }
  void SetButtonTypeMask(int mask);
  /// Sets the label of the button answering `response`.
  void SetButtonText(MessageBoxResponse response, const std::string& text);

  void OnClickedOK() { OnClicked(MessageBoxResponse::OK); }
  void OnClickedCancel() { OnClicked(MessageBoxResponse::Cancel); }
  void OnClickedYes() { OnClicked(MessageBoxResponse::Yes); }
  void OnClickedNo() { OnClicked(MessageBoxResponse::No); }
  /// Calls the opener's callback with `response`, if one is set (no event).
  void InvokeCallback(MessageBoxResponse response);
  /// Stores `interactable` and sets it on the four response buttons only.
  void SetInteractable(bool interactable) override;

  const OnMessageBoxCallback& GetOnClickedCallback() const { return m_onClickedCallback; }
  void SetOnClickedCallback(OnMessageBoxCallback callback) { m_onClickedCallback = std::move(callback); }
  const std::any& GetUserData() const { return m_userData; }
  void SetUserData(std::any userData) { m_userData = std::move(userData); }
  bool GetIsError() const { return m_isError; }
  void SetIsError(bool isError) { m_isError = isError; }
  MessageBoxResponse GetBackButtonResponse() const { return m_backButtonResponse; }
  void SetBackButtonResponse(MessageBoxResponse response) { m_backButtonResponse = response; }

  /// Authored: the title text.
  engine::Ref<engine::Text> m_textTitle;
  /// Authored: the message text.
  engine::Ref<engine::Text> m_textMessage;
  /// Authored: OK, Cancel, Yes, No, in this order (position i answers the response 2^i).
  std::vector<engine::Ref<engine::Button>> m_buttons;
  /// The response mask.
  int m_buttonTypeMask = 0;

  void Awake() override;
  void Update() override;

 private:
  void OnClicked(MessageBoxResponse response);

  OnMessageBoxCallback m_onClickedCallback;
  std::any m_userData;
  bool m_isError = false;
  MessageBoxResponse m_backButtonResponse = MessageBoxResponse::Yes;
};

}  // namespace helperkit
