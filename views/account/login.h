#pragma once
// The overlay `login`: e-mail and password, the login itself with every answer the web API
// gives, and the password reset mail. The password stays in memory for the request only
// and leaves the app as its digest.
#include "views/account/accountoverlay.h"

namespace views {

class Login : public AccountOverlay {
public:
    explicit Login(mod::App& app);

    void create(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void destroy() override;

    void login();
    void resetPassword();
    void tryAgain();

    // --- what tests and the dump reach
    mod::InputField* emailField() const { return m_email; }
    mod::InputField* passwordField() const { return m_password; }
    platform::Group* message() const { return m_message; }
    QString messageTitle() const;
    QString messageText() const;

private:
    void showMessage(const QString& title, const QString& text, bool success = false);
    void loggedIn();
    void successClose();

    mod::InputField* m_email = nullptr; // owned by the registry
    mod::InputField* m_password = nullptr;
    QPointer<platform::Text> m_title;
    QPointer<platform::Group> m_message;
    QPointer<platform::Text> m_messageTitle;
    QPointer<platform::Text> m_messageText;
    QPointer<platform::Group> m_tryAgain;
};

} // namespace views
