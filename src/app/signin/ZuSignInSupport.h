#pragma once
// ZuSignInSupport: what the sign-in, registration and password screens
// share: the library, their user-operation client, texts, alerts, the form's
// return key, the typed password's spaces, the account logon that stores the
// user, and the way to the main screen.
//
// Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapLibraryManager;
class QuorvelConnection;
class UITextField;
class UIView;
class UIViewController;
class ZuDocumentViewer;
class ZuException;
class ZuMapApiDelegate;
class ZuMapApiUser;

class ZuSignInSupport {
 public:
  ZuSignInSupport() = delete;

  // The composition root's library, made on demand with the root; empty
  // while the library does not exist.
  static std::shared_ptr<MapLibraryManager> library();
  // A user-operation client for the delegate on the connection, with the
  // library, the bundle's "ApplicationCode" and the stored push token.
  static std::shared_ptr<ZuMapApiUser> mapApiUserWithDelegateConnection(
      const std::shared_ptr<ZuMapApiDelegate>& delegate, std::shared_ptr<QuorvelConnection> connection);
  // The text of a key of the localised strings table.
  static std::string text(const std::string& key);
  // The one-button alert with the texts of the keys; an empty key is an
  // empty title.
  static void alert(const std::string& titleKey, const std::string& textKey);
  // While the library is awaited: tells the person once, naming the
  // setting, that the build has no "ApplicationCode", without which the
  // library is never made; `told` remembers that it was said.
  static void tellOnceWithoutApplicationCode(bool& told);
  // Moves the focus to the view tagged one above the field in the form;
  // NO when the form has none.
  static bool focusNextField(const UITextField& field, UIView& form);
  // The settings' rule for a new password: at least 8 characters, and the
  // same as its confirmation; NO once the alert that says which failed shows
  // (too short first).
  static bool checkNewPasswordConfirmation(const std::string& newPassword, const std::string& confirmation);
  // A field's label (a key of the strings table) and what is typed in it.
  struct TypedField {
    std::string labelKey;
    std::string text;
  };
  // Names the fields left empty, in the order given, in the "Error" alert;
  // NO once it shows, YES when every field holds text.
  static bool checkFieldsFilledIn(const std::vector<TypedField>& fields);
  // The typed password without any space character.
  static std::string withoutSpaces(std::string password);
  static bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

  // What the person is told of a failed sign-in step, in words: a wrong
  // user code or password, or a missing one, by the failure's name; any
  // other failure (a broken reply, a server's reason) as a sign-in that did
  // not work. The failure's own text is for the device log, which the
  // caller writes.
  static std::string failureText(const ZuException& failure);
  // The same for a refused password change: a wrong current password by
  // the failure's name, else that the password was not changed.
  static std::string passwordChangeFailureText(const ZuException& failure);
  // Logs on with the account; on success clears the first-run flag, looks
  // the user up, stores its name and e-mail (when the server has one), the
  // user code and the password in ZuUser, then `onFinished` with the
  // forced-password-change flag. A failure calls `onFailed` with the text to
  // show: failureText, or the not-connected text for a logon that reports
  // neither.
  static void logonWithAccountPasswordOnFinishedOnFailed(const std::shared_ptr<MapLibraryManager>& library,
                                                         const std::string& userCode, const std::string& password,
                                                         std::function<void(bool forcedPasswordReset)> onFinished,
                                                         std::function<void(const std::string& text)> onFailed);
  // Makes the storyboard "Main"'s scene "RootViewController" the key
  // window's root; a build without it stays where it is.
  static void showRootViewController();
  // Marks the selected organisation's files as not loaded and stores it, so
  // the new user's content is loaded afresh.
  static void markSelectedOrganisationFilesNotLoaded();
  // A viewer of the selected organisation's "LoginHeader" document, at the
  // origin, `width` wide and as high as the document, not scrollable; none
  // when the document store holds no such document (it is never loaded).
  static std::shared_ptr<ZuDocumentViewer> loginHeaderViewerWithWidthViewController(
      double width, const std::shared_ptr<UIViewController>& viewController);
};
